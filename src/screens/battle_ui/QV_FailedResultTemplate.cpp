// The result page's template: coloured quads and the default font until the page has its art.
// A box of 680 x 660 layout units in the middle fits the 1280 x 720 landscape layout and the
// 720 x 1280 portrait one.
#include "data/text/FontPro.h"
#include "data/text/GameLanguageManager.h"
#include "platform/anim/Animation.h"
#include "platform/ui/Layout.h"
#include "screens/battle_ui/QV_FailedResult.h"
#include "screens/pages/RuneBagIcon.h"
#include "screens/ui/QV_AniReflector.h"
#include "screens/ui/QV_ItemIcon.h"
#include "screens/ui/QV_PopBaseLayout.h"
#include "screens/ui/SuperCanvasScaler.h"

namespace {

// Above the battle interface, below the go-on popup it may open.
constexpr int kSortingOrder = 30200;

// Fixes the colour to white, so a label that needs another one, such as newRecord, has it set
// after it is made.
FontPro* Label(eng::Transform* parent, const char* name, eng::Vector2 offset, eng::Vector2 size, float fontSize,
               eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter) {
    return popup_layout::CentredLabel(parent, name, offset, size, fontSize, eng::Color::white(), alignment);
}

// Fills its parent and gives up raycasts, so a backdrop is pure decoration and cannot swallow a
// press meant for a control. The object is returned rather than the image, which lets the page
// switch a whole backdrop on or off.
eng::GameObject* Backdrop(eng::Transform* parent, const char* name, eng::Color color) {
    eng::RectTransform* rect = popup_layout::Stretch(name, parent);
    popup_layout::AddImage(rect, color)->SetRaycastTarget(false);
    return rect->gameObject();
}

}  // namespace

void QV_FailedResult::RegisterTemplate() {
    // A path that already has a template is left as it is, so calling this before each use costs
    // one lookup and does not replace the template.
    if (eng::Resources::LoadTemplate(kTemplatePath)) return;
    eng::Resources::RegisterTemplate(kTemplatePath, [](eng::GameObject& root) {
        Lay(root, [](eng::GameObject& at) { return at.AddComponent<QV_FailedResult>(); });
    });
}

// Builds the page under root and wires each widget into the page's fields. The make callback
// decides which page component is added, so the same layout can serve a caller that wants a
// different QV_FailedResult. It must return a page, because the fields are written through the
// pointer without a test.
void QV_FailedResult::Lay(eng::GameObject& root, const std::function<QV_FailedResult*(eng::GameObject&)>& make) {
    {
        popup_layout::MakeCanvas(root, kSortingOrder);
        QV_FailedResult* page = make(root);
        auto* anim = root.AddComponent<eng::Animation>();
        anim->set_playAutomatically(false);
        // The clip carries one event, at its very end, so LootRevealed comes after the full
        // kLootSeconds. Events name their handlers by string: renaming a handler means changing
        // the name here too, and the compiler will not notice a mismatch.
        auto loot = eng::AnimationClipData::Make(kLootClip, kLootSeconds);
        loot->AddEvent(kLootSeconds, "LootRevealed");
        anim->AddClip(loot);
        anim->AddClip(MakeOutClip());
        // the page's show clip is the reveal's: this player plays only what it is asked to
        anim->set_clip(nullptr);
        page->animations = anim;
        eng::Transform* top = root.transform();

        // the shade takes the presses that miss the box, so the battle below stays still
        popup_layout::AddImage(popup_layout::Stretch("Shade", top), eng::Color(0, 0, 0, 0.7f));
        eng::RectTransform* box = popup_layout::Place("Box", top, {0.5f, 0.5f}, {0, 0}, {680, 660});
        popup_layout::KeepInside(box);
        // The three backdrops cover the same box and are all left active here, so the template
        // itself makes no choice between them.
        page->blueBG = Backdrop(box, "blueBG", eng::Color(0.12f, 0.18f, 0.36f, 0.97f));
        page->purpleBG = Backdrop(box, "purpleBG", eng::Color(0.26f, 0.12f, 0.34f, 0.97f));
        page->redBG = Backdrop(box, "redBG", eng::Color(0.36f, 0.1f, 0.1f, 0.97f));

        // the reveal: paused part-way for the experience fill, then it calls for the loot
        eng::GameObject* reveal = popup_layout::Stretch("Reveal", box)->gameObject();
        // The reveal has its own player, apart from the one on the root, so pausing it for the
        // experience fill leaves the root's clips alone. The reflector sits on the same object as
        // that player to relay the clip's events to the page.
        reveal->AddComponent<QV_AniReflector>();
        auto* another = reveal->AddComponent<eng::Animation>();
        another->set_playAutomatically(false);
        auto clip = eng::AnimationClipData::Make(kShowClip, kRevealSeconds);
        clip->AddEvent(kRevealPauseAt, "FailedResult_Pause");
        clip->AddEvent(kRevealLootAt, "PlayLootResult");
        another->AddClip(clip);
        // Unlike the root's player, this one has a default clip, but with automatic play off it
        // still waits until it is started.
        another->set_clip(clip);
        page->AnotherAni = another;

        // Clear_Rect and Fail_Rect share one position and size, so they are alternatives: with
        // both active the two headings would cover each other.
        eng::RectTransform* clear = popup_layout::Place("Clear_Rect", box, {0.5f, 0.5f}, {0, 270}, {640, 76});
        popup_layout::AddImage(clear, eng::Color(0.18f, 0.5f, 0.22f, 1))->SetRaycastTarget(false);
        page->Clear_Rect = clear;
        // The title is shifted 20 units to the right and is narrower than its 640 unit bar, which
        // leaves the left end to the tick.
        page->title = Label(clear, "title", {20, 0}, {560, 64}, 34);
        eng::RectTransform* tick = popup_layout::Place("ClearTick", clear, {0, 0.5f}, {40, 0}, {44, 44});
        popup_layout::AddImage(tick, eng::Color(0.95f, 0.85f, 0.2f, 1))->SetRaycastTarget(false);
        page->ClearTick = tick->gameObject();
        eng::RectTransform* failed = popup_layout::Place("Fail_Rect", box, {0.5f, 0.5f}, {0, 270}, {640, 76});
        popup_layout::AddImage(failed, eng::Color(0.5f, 0.16f, 0.16f, 1))->SetRaycastTarget(false);
        page->Fail_Rect = failed;
        page->fail = Label(failed, "fail", {0, 0}, {620, 64}, 32);

        page->newRecord = Label(box, "newRecord", {220, 205}, {220, 40}, 26);
        page->newRecord->SetText(GameLanguageManager::GetStringById(241026));
        page->newRecord->SetColor(eng::Color(1, 0.85f, 0.2f, 1));
        page->reachStageLabel = Label(box, "reachStageLabel", {-220, 205}, {200, 40}, 28);
        page->beatLine = Label(box, "beatLine", {0, 160}, {640, 40}, 26);

        eng::RectTransform* stars = popup_layout::Place("TimeAttackBox", box, {0.5f, 0.5f}, {0, 112}, {360, 48});
        page->TimeAttackBox = stars->gameObject();
        const char* starNames[3] = {"Stars3", "Stars2", "Stars1"};
        // The pictures lie on top of one another, and index and star count run in opposite
        // directions: index 0 is Stars3 with "3 / 3", index 1 is "2 / 3" and index 2 is "1 / 3". A
        // count of n stars is therefore found at index 3 - n.
        for (int i = 0; i < 3; ++i) {
            eng::RectTransform* picture = popup_layout::Stretch(starNames[i], stars);
            popup_layout::AddImage(picture, eng::Color(0.2f, 0.75f, 0.3f, 1))->SetRaycastTarget(false);
            Label(picture, "Count", {0, 0}, {340, 44}, 26)->SetText(std::to_string(3 - i) + " / 3");
            page->TimeAttacStarGreen[i] = picture->gameObject();
        }

        // The amount spans x from -250 to 10 and is aligned right, while the bonus spans 10 to 150
        // and is aligned left. They meet at x = 10, so the pair stays together however many digits
        // either has.
        page->coin = Label(box, "coin", {-120, 60}, {260, 48}, 34, eng::TextAnchor::MiddleRight);
        page->coinBouns = Label(box, "coinBouns", {80, 60}, {140, 40}, 26, eng::TextAnchor::MiddleLeft);
        page->level = Label(box, "level", {-280, 0}, {80, 44}, 30);
        // The row fits without overlap: the level ends at x = -240, the bar runs from -210 to 230,
        // and the bonus label starts at 230. Widening one of them means moving its neighbour.
        eng::RectTransform* bar = popup_layout::Place("ExpBarBack", box, {0.5f, 0.5f}, {10, 0}, {440, 30});
        popup_layout::AddImage(bar, eng::Color(0.05f, 0.05f, 0.08f, 1))->SetRaycastTarget(false);
        eng::Image* fill = popup_layout::AddImage(popup_layout::Stretch("expBar", bar), eng::Color(0.3f, 0.7f, 1, 1));
        // The image has to be of the Filled type for a fill amount to show as progress. It is made
        // before the "exp" label under the same bar, so the text is drawn over the fill.
        fill->SetType(eng::ImageType::Filled);
        fill->SetFillMethod(eng::FillMethod::Horizontal);
        fill->SetRaycastTarget(false);
        page->expBar = fill;
        page->exp = Label(bar, "exp", {0, 0}, {430, 30}, 22);
        page->expBouns = Label(box, "expBouns", {280, 0}, {100, 40}, 24);

        eng::RectTransform* loots = popup_layout::Place("Loots_Rect", box, {0.5f, 0.5f}, {0, -145}, {640, 190});
        popup_layout::AddImage(loots, eng::Color(0, 0, 0, 0.35f))->SetRaycastTarget(false);
        auto* ratio = loots->gameObject()->AddComponent<SuperUIRatio>();
        ratio->referenceUI = box;
        // The loot panel's width follows the box's: 640 / 680 is about 0.94, which gives 640 units
        // at the box's laid-out width of 680 and keeps the same margins in proportion when that
        // width changes.
        ratio->ratio = 640.0f / 680.0f;
        ratio->widthByWidthRatio = true;
        page->Loots_Rect = ratio;
        eng::RectTransform* grid = popup_layout::Stretch("grid", loots);
        auto* layout = grid->gameObject()->AddComponent<eng::GridLayoutGroup>();
        layout->SetCellSize({QV_FailedResult::kLootCell, QV_FailedResult::kLootCell});
        layout->SetSpacing({8, 8});
        layout->SetChildAlignment(eng::TextAnchor::MiddleCenter);
        page->grid = grid;
        // the cell templates stay hidden in the grid; the icons are made from the same templates
        QV_ItemIcon::RegisterTemplate();
        // The template must be registered before it is loaded, hence the call just above; the rune
        // cell follows the same order.
        eng::GameObject* itemCell = eng::Resources::LoadTemplate(QV_ItemIcon::kTemplatePath).Instantiate(grid);
        itemCell->SetActive(false);
        page->itemRef = itemCell->GetComponent<QV_ItemIcon>();
        RuneBagIcon::RegisterTemplate();
        eng::GameObject* runeCell = eng::Resources::LoadTemplate(RuneBagIcon::kTemplatePath).Instantiate(grid);
        runeCell->SetActive(false);
        page->runeRef = runeCell->GetComponent<RuneBagIcon>();

        // The listener holds a handle instead of the raw pointer, so a press that arrives after
        // the page is gone finds it empty and does nothing.
        eng::Handle<QV_FailedResult> self = page;
        page->exitButton = popup_layout::AddButton(popup_layout::Place("ExitButton", box, {0.5f, 0.5f}, {0, -285}, {260, 72}),
                                                   eng::Color(0.2f, 0.55f, 0.85f, 1), GameLanguageManager::GetStringById(241022));
        page->exitButton->onClick.AddListener([self] {
            if (self) self->Exit();
        });

        // over everything: keeps the page from being left before the treasure-box choice opens
        eng::RectTransform* blocker = popup_layout::Stretch("superBlock2", top);
        // Made last under the root, so it lies over the box and its button. It remains a raycast
        // target, and an alpha of 0.01 keeps it practically invisible while it catches presses. It
        // starts inactive, as the page could not be pressed otherwise; a widget added to the root
        // after it would escape the block.
        popup_layout::AddImage(blocker, eng::Color(0, 0, 0, 0.01f));
        page->superBlock2 = blocker->gameObject();
        page->superBlock2->SetActive(false);
    }
}
