#pragma once
// A pull reader over JSON text, for readers that fill their own records straight from the text
// instead of building a tree of nodes first. It takes no more than Json::Parse takes: the same
// grammar, UTF-8 rules, nesting limit and number kinds (a scalar comes out as the very node the
// tree would hold). It may refuse a little more (a byte order mark, a number beyond the double
// range); whoever gives up on such a text leaves it to Json::Parse, which judges every text.
// Every fault throws JsonReader::Fault, which names the byte offset.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace eng {

class JsonReader {
public:
    class Fault : public std::runtime_error {
    public:
        Fault(std::size_t offset, const std::string& reason);
        std::size_t offset;
    };

    JsonReader(std::string_view text, int maxDepth);

    // The next value's first character: '{', '[', '"', 'n', 't', 'f', or '0' for any number.
    char PeekKind();
    // A null, boolean, number or string value.
    Json ReadScalar();

    // '{', then each member's name in turn until false (the closing '}' is read). A name stays
    // valid until the next string is read.
    void BeginObject();
    bool NextMember(std::string_view& name);
    // '[', then true before each element until false (the closing ']' is read).
    void BeginArray();
    bool NextElement();

    // Reads past the next value, checking it; `text` is what it spans.
    void Skip();
    std::string_view SkipCapture();
    // Only spaces are left.
    void Finish();

    // How many arrays and objects are open around the next value.
    int Depth() const { return static_cast<int>(open_.size()); }

private:
    [[noreturn]] void Fail(const char* reason) const;
    void SkipSpaces();
    void Open(char kind);
    std::string_view ReadString();
    void ReadEscape(std::string& out);
    Json ReadNumber();
    void Expect(std::string_view word);

    std::string_view text_;
    std::size_t at_ = 0;
    int maxDepth_;
    // per open container: whether its first member or element has been read
    std::vector<bool> open_;
    std::string scratch_;
};

}  // namespace eng
