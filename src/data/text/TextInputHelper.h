#pragma once
// The one setter of plain labels' texts. It removes the "<VR>" layout marker; in the regional
// right-to-left mode it also writes the label's wrap points into the text as line feeds (so the
// lines stay where they were laid out once the text is reordered) and turns four Arabic letter
// forms into their Persian ones. With Persian current, texts are shaped for reading first.
#include <string>

#include "platform/ui/Layout.h"
#include "platform/ui/Text.h"

class TextInputHelper {
public:
    static constexpr char LineEnding = '\n';
    // A fitter lent to the next InputText; set only for the length of one InputText_CSF call.
    static eng::ContentSizeFitter* _tempCSF;

    static void InputText(eng::Text* label, const std::string& text);
    static void InputText_CSF(eng::Text* label, const std::string& text, eng::ContentSizeFitter* fitter);
    static std::string replaceSomething(const std::string& text);
    // With Persian current, a text stored in reading order (plain Arabic-script letters) comes
    // back joined into its letter forms and with each line in display order, since labels draw
    // left to right; any other language, a text without right-to-left letters, or one already
    // in letter forms comes back as it was.
    static std::string ShapedForReading(const std::string& text);
};
