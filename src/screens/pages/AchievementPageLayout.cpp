/*
 * Builds the achievements page as a tree of rectangles under a holder and keeps its labels
 * current. Build puts the tab manager on the root and the page view on the holder, lays out the
 * two tab buttons, then fills one list from the achievement counters and another from the daily
 * mission table. The manager holds the daily widgets and takes the button presses, while the view
 * keeps the counter rows and rewrites their text on each refresh. Rows are made once, during
 * Build; later refreshes change only what they show.
 */
#include "screens/pages/AchievementPageLayout.h"

#include <cmath>
#include <string>

#include "data/content/StaticDailyMission.h"
#include "data/text/GameLanguageManager.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "screens/home/HomeTab.h"
#include "screens/ui/QV_PopBaseLayout.h"

namespace achievement_page {

namespace {

using eng::Color;
using eng::RectTransform;
using eng::TextAnchor;
using popup_layout::AddButton;
using popup_layout::AddImage;
using popup_layout::Place;
using popup_layout::Stretch;

// room left for the top banner above and the pager's tab row below
constexpr float kTopMargin = 104.0f;
constexpr float kBottomMargin = 124.0f;
constexpr float kSideMargin = 16.0f;
constexpr float kTabHeight = 56.0f;
// List sizes its content and Row places each row from this height and gap, giving a pitch of 62
// units. Change the spacing here, so that the scroll length and the row positions stay in step.
constexpr float kRowHeight = 56.0f;
constexpr float kRowGap = 6.0f;
// Must hold the points label (4 to 38), the track (42 to 54) and the boxes (58 to 108), which are
// placed by fixed numbers in BuildDailyTab. The daily list starts 8 units below this height.
constexpr float kActivityHeight = 112.0f;
constexpr float kClaimWidth = 140.0f;
constexpr float kStepsWidth = 90.0f;
constexpr float kProgressWidth = 150.0f;

const Color kPanel{0.07f, 0.09f, 0.15f, 0.88f};
const Color kRow{0.13f, 0.16f, 0.25f, 0.95f};
const Color kTabFace{0.22f, 0.30f, 0.48f, 1.0f};
const Color kClaimFace{0.28f, 0.72f, 0.35f, 1.0f};
const Color kBoxFace{0.85f, 0.62f, 0.18f, 1.0f};
const Color kHint{0.95f, 0.2f, 0.2f, 1.0f};
const Color kGold{1.0f, 0.88f, 0.45f, 1.0f};

std::string Text(int id) { return GameLanguageManager::GetStringById(id); }

FontPro* Label(RectTransform* rect, float size, TextAnchor alignment, Color color = Color::white()) {
    return popup_layout::AddFontLabel(rect, size, alignment, color);
}

// A rectangle spanning its parent's width (less `inset` each side), `height` tall, its top
// `top` below the parent's top.
RectTransform* Band(const std::string& name, eng::Transform* parent, float top, float height, float inset = 0) {
    RectTransform* rect = Stretch(name, parent);
    // Both anchors sit on the parent's top edge, so the offsets alone give the vertical extent,
    // and they count downward as negatives. With top 6 and height 56 the band runs from -62 to -6.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->SetOffsetMin({inset, -top - height});
    rect->SetOffsetMax({-inset, -top});
    return rect;
}

// A rectangle filling its parent below its top `top`.
RectTransform* Below(const std::string& name, eng::Transform* parent, float top) {
    RectTransform* rect = Stretch(name, parent);
    rect->SetOffsetMax({0, -top});
    return rect;
}

// A rectangle against the right edge of its parent, `right` in from it.
RectTransform* RightSlot(const std::string& name, eng::Transform* parent, float right, float width, float inset = 6) {
    RectTransform* rect = Stretch(name, parent);
    rect->SetAnchors({1, 0}, {1, 1});
    rect->SetOffsetMin({-right - width, inset});
    rect->SetOffsetMax({-right, -inset});
    return rect;
}

// The rest of the row left of `right` from its right edge.
RectTransform* LeftFill(const std::string& name, eng::Transform* parent, float right) {
    RectTransform* rect = Stretch(name, parent);
    // The 14 units indent the text from the row's left edge, and the further 8 keep it off
    // whatever sits in the right-hand slots.
    rect->SetOffsetMin({14, 0});
    rect->SetOffsetMax({-right - 8, 0});
    return rect;
}

// A vertical list in `viewport` of `count` rows; gives the content the rows go in.
RectTransform* List(RectTransform* viewport, int count, eng::Handle<eng::ScrollRect>& scroll) {
    AddImage(viewport, Color(0, 0, 0, 0.2f));
    viewport->gameObject()->AddComponent<eng::RectMask2D>();
    auto* list = viewport->gameObject()->AddComponent<eng::ScrollRect>();
    // Each row brings one gap above it and the last gap closes the bottom: three rows need 3 x 62
    // + 6 = 192 units. With no rows the content is just that one gap.
    RectTransform* content = Band("Content", viewport, 0, count * (kRowHeight + kRowGap) + kRowGap);
    content->SetPivot({0.5f, 1.0f});
    list->SetContent(content);
    list->SetViewport(viewport);
    list->SetHorizontal(false);
    list->SetVertical(true);
    // Clamped stops the content at its ends, so a drag can't pull the list past its first or last
    // row.
    list->movementType = eng::MovementType::Clamped;
    scroll = list;
    return content;
}

// Index counts from 0 at the top: row 0 starts 6 units down and row 2 at 6 + 2 x 62 = 130. The
// index must stay below the count given to List, or the row falls outside the content's height.
RectTransform* Row(const std::string& name, RectTransform* content, int index) {
    RectTransform* row = Band(name, content, kRowGap + index * (kRowHeight + kRowGap), kRowHeight, 8);
    AddImage(row, kRow);
    return row;
}

// Leaves the name and progress labels empty and records them in page.rows with their counter type;
// AchievementPageView::Refresh writes the text later from that record.
void BuildAchievementList(AchievementPageView& page, QV_AchievementDailyMissionManager& tabs, eng::Transform* body) {
    RectTransform* tab = Below("AchievementPage", body, 0);
    tabs.AchievementPage = tab->gameObject();
    const std::vector<QV_AchievementType>& kinds = QV_AchievementPage::Counters();
    RectTransform* content = List(tab, static_cast<int>(kinds.size()), tabs.achievementList);
    for (size_t i = 0; i < kinds.size(); ++i) {
        RectTransform* row = Row(eng::Format("Achievement{0}", static_cast<int>(kinds[i])), content, static_cast<int>(i));
        AchievementPageView::CounterRow counter;
        counter.type = kinds[i];
        counter.name = Label(LeftFill("Name", row, kProgressWidth), 22, TextAnchor::MiddleLeft);
        counter.progress = Label(RightSlot("Progress", row, 10, kProgressWidth), 22, TextAnchor::MiddleRight, kGold);
        page.rows.push_back(counter);
    }
}

void BuildDailyTab(QV_AchievementDailyMissionManager& tabs, eng::Transform* body) {
    RectTransform* tab = Below("DailyMissionPage", body, 0);
    tabs.DailyMissionPage = tab->gameObject();

    // the activity bar with its four boxes at their points
    RectTransform* activity = Band("Activity", tab, 0, kActivityHeight);
    AddImage(activity, kRow);
    tabs.activityLabel = Label(Band("ActivityPoints", activity, 4, 34, 14), 24, TextAnchor::MiddleLeft, kGold);
    RectTransform* track = Band("ActivityTrack", activity, 42, 12, 14);
    AddImage(track, Color(0, 0, 0, 0.5f));
    tabs.activityBar = AddImage(Stretch("ActivityFill", track), kGold);
    RectTransform* boxRow = Band("Boxes", activity, 58, 50, 14);
    for (int box = 0; box < QV_DailyMission::kBoxCount; ++box) {
        const float left = static_cast<float>(box) / QV_DailyMission::kBoxCount;
        RectTransform* slot = Stretch(eng::Format("Box{0}", box), boxRow);
        // The slots share the row's width equally through their anchors, so they follow the page's
        // width. With four boxes, box 2 spans 0.5 to 0.75 of the row, less 6 units on each side.
        slot->SetAnchors({left, 0}, {left + 1.0f / QV_DailyMission::kBoxCount, 1});
        slot->SetOffsetMin({6, 0});
        slot->SetOffsetMax({-6, 0});
        QV_AchievementDailyMissionManager::BoxSlot entry;
        entry.button = AddButton(slot, kBoxFace);
        entry.caption = Label(Stretch("Caption", slot), 22, TextAnchor::MiddleCenter);
        // The box number is captured by value, so each button keeps its own number after the loop
        // has moved on.
        entry.button->onClick.AddListener([manager = &tabs, box] { manager->PressBox(box); });
        tabs.boxes.push_back(entry);
    }

    // each daily counter's row
    std::vector<DailyMissionType> kinds;
    // The rows come from this table, so it has to be filled first; left empty, it would give a
    // daily list with no rows.
    if (StaticDailyMission::missionRequire().empty()) StaticDailyMission::Init();
    for (const auto& [type, steps] : StaticDailyMission::missionRequire()) kinds.push_back(type);
    RectTransform* content = List(Below("DailyList", tab, kActivityHeight + 8), static_cast<int>(kinds.size()), tabs.dailyList);
    for (size_t i = 0; i < kinds.size(); ++i) {
        RectTransform* row = Row(eng::Format("Daily{0}", static_cast<int>(kinds[i])), content, static_cast<int>(i));
        QV_AchievementDailyMissionManager::DailyRow entry;
        entry.type = kinds[i];
        // The columns are measured from the right edge: the claim button takes 10 to 150, the
        // steps 160 to 250, and the name ends at 258. Widening the button or the steps shortens
        // the name by the same amount.
        entry.name = Label(LeftFill("Name", row, kClaimWidth + kStepsWidth + 20), 22, TextAnchor::MiddleLeft);
        entry.steps = Label(RightSlot("Steps", row, kClaimWidth + 20, kStepsWidth), 22, TextAnchor::MiddleRight, kGold);
        RectTransform* claim = RightSlot("Claim", row, 10, kClaimWidth);
        entry.claim = AddButton(claim, kClaimFace);
        entry.claimCaption = Label(Stretch("Caption", claim), 22, TextAnchor::MiddleCenter);
        const DailyMissionType type = kinds[i];
        entry.claim->onClick.AddListener([manager = &tabs, type] { manager->PressClaim(type); });
        tabs.rows.push_back(entry);
    }
}

// Makes a button half the bar wide, starting at the fraction `left` (0 or 0.5). A non-null `hint`
// asks for a dot in the top right corner and receives its object; with null no dot is made.
eng::Button* TabButton(const std::string& name, eng::Transform* bar, float left, int text, eng::GameObject** hint) {
    RectTransform* rect = Stretch(name, bar);
    rect->SetAnchors({left, 0}, {left + 0.5f, 1});
    rect->SetOffsetMin({4, 0});
    rect->SetOffsetMax({-4, 0});
    eng::Button* button = AddButton(rect, kTabFace);
    Label(Stretch("Caption", rect), 26, TextAnchor::MiddleCenter)->SetText(Text(text));
    if (hint) {
        RectTransform* dot = Place("Hint", rect, {1, 1}, {-14, -14}, {20, 20});
        AddImage(dot, kHint);
        *hint = dot->gameObject();
    }
    return button;
}

}  // namespace

std::string CounterName(QV_AchievementType type, double progress) {
    // The text id is the base plus the counter's enum value, so renumbering the enum would pair
    // counters with other names.
    std::string text = Text(QV_AchievementPage::kNameTextBase + static_cast<int>(type));
    const std::string mark = "<VALUE>";
    const std::string value = std::to_string(static_cast<long long>(std::floor(progress)));
    // The search resumes after the inserted number, so each mark is replaced once and the loop
    // ends. Progress 12.7 is rounded down and shown as 12; a text without the mark comes back
    // unchanged.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
    return text;
}

void AchievementPageView::Setup() {
    Refresh();
    if (tabs) {
        tabs->RefreshDaily();
        tabs->RefreshHint();
    }
}

void AchievementPageView::Refresh() {
    for (CounterRow& row : rows) {
        const double progress = QV_AchievementPage::Progress(row.type);
        if (row.name) row.name->SetText(CounterName(row.type, progress));
        if (row.progress) row.progress->SetText(std::to_string(static_cast<long long>(std::floor(progress))));
    }
}

void RefreshBadge() {
    if (HomeTab* pager = HomeTab::Instance()) {
        // the pager's own achievements badge where it has one, else all its badges
        [](auto* tab) {
            // The lambda is generic so that the branch not taken is dropped for the pager's type.
            // In plain, non-template code both calls would have to compile, even where the pager
            // has no NoticeSet_Ach.
            if constexpr (requires { tab->NoticeSet_Ach(); }) {
                tab->NoticeSet_Ach();
            } else {
                tab->NoticeSet();
            }
        }(pager);
    }
    // Runs with or without a pager, since the hint dot belongs to the tab manager and not to the
    // pager.
    if (QV_AchievementDailyMissionManager* tabs = QV_AchievementDailyMissionManager::instance()) tabs->RefreshHint();
}

QV_AchievementPage* Build(eng::Transform* holder) {
    // Without a holder nothing is created and the badge hook is left as it was.
    if (holder == nullptr) return nullptr;
    RectTransform* root = Stretch("AchievementRoot", holder);
    root->SetOffsetMin({kSideMargin, kBottomMargin});
    root->SetOffsetMax({-kSideMargin, -kTopMargin});
    AddImage(root, kPanel);
    auto* tabs = root->gameObject()->AddComponent<QV_AchievementDailyMissionManager>();
    auto* page = holder->gameObject()->AddComponent<AchievementPageView>();
    page->tabs = tabs;

    RectTransform* bar = Band("Tabs", root, 6, kTabHeight, 6);
    tabs->achievementTab = TabButton("AchievementTab", bar, 0.0f, QV_AchievementDailyMissionManager::kAchievementTabText, nullptr);
    eng::GameObject* hint = nullptr;
    tabs->dailyTab = TabButton("DailyTab", bar, 0.5f, QV_AchievementDailyMissionManager::kDailyTabText, &hint);
    tabs->dailyHint = hint;
    tabs->achievementTab->onClick.AddListener([tabs] { tabs->OnClickAchievementTab(); });
    tabs->dailyTab->onClick.AddListener([tabs] { tabs->OnClickDailyMissionTab(); });

    RectTransform* body = Stretch("Body", root);
    body->SetOffsetMin({6, 6});
    // The tab bar starts 6 units down and is 56 tall, so a body top of 70 leaves 8 units between
    // them.
    body->SetOffsetMax({-6, -(kTabHeight + 14)});
    BuildAchievementList(*page, *tabs, body);
    BuildDailyTab(*tabs, body);

    // The hook is static and the lambda captures nothing, so it holds no pointer to this page;
    // RefreshBadge looks up the pager and the tab manager on each call.
    QV_AchievementPage::badgeRefresh = [] { RefreshBadge(); };
    // the pager enters the page on its daily tab
    tabs->OnClickDailyMissionTab();
    // Gives the counter labels their first text, so they are filled before the achievements tab is
    // opened.
    page->Refresh();
    return page;
}

}  // namespace achievement_page
