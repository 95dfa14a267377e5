/*
 * Shows queued announcements on four panels, one at a time. The public calls build a task and pass
 * it to Enqueue; RunQueue takes the front task when nothing is playing, and Play fills and opens
 * the matching panel. Most panels get a timed close, while the stay panel waits for
 * RemoveAcquireStay, called by its user or by its own timer. When the closing fade completes,
 * Close clears isPlayingEffect and calls RunQueue again, so the queue moves on only through Close.
 */
#include "screens/ui/UIPowerEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battle/effects/SoundHandler.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "data/text/GameLanguageManager.h"
#include "screens/ui/InterfaceManager.h"
#include "data/text/TextInputHelper.h"

using eng::Tween;

namespace {

constexpr int kAcquireTextId = 7333;
constexpr int kCoinNameId = 1001;
constexpr int kGemNameId = 1002;
constexpr int kUnchangedTextId = 1084;

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, because an empty one matches at every
// position and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Drops the fraction towards zero, so 12.9 gives 12 and -0.5 gives 0. The clamp is done in double
// because a float cannot hold INT32_MAX exactly; 3e9 becomes 2147483647, and NaN or infinity
// becomes 0.
int Truncate(float value) {
    if (!std::isfinite(value)) return 0;
    return static_cast<int>(std::clamp<double>(std::trunc(value), INT32_MIN, INT32_MAX));
}

// The object is activated first, since Close deactivates the effects it hides. Stopping before
// playing restarts an effect that is still running.
void ShowAndRestart(eng::ParticleSystem* effect) {
    if (!effect) return;
    effect->gameObject()->SetActive(true);
    effect->Stop();
    effect->Play();
}

void Hide(eng::Component* c) {
    if (c) c->gameObject()->SetActive(false);
}

void SetLabel(eng::Text* label, const std::string& text) {
    if (label) TextInputHelper::InputText(label, text);
}

eng::GameObject* Part(const char* name, eng::Transform* parent) {
    auto* go = eng::GameObject::Create(name, parent);
    go->UseTransform<eng::RectTransform>();
    return go;
}

}  // namespace

// The name is inserted before the number, so a value tag inside the name text would be filled in
// as well.
std::string UIPowerEffect::AcquisitionText(int nameId, int number) {
    std::string text = GameLanguageManager::GetStringById(kAcquireTextId);
    text = ReplaceAll(text, "<ITEM>", GameLanguageManager::GetStringById(nameId));
    return ReplaceAll(text, "<VALUE>", UICountingLabel::FormatNumber("{0:n0}", number));
}

// A plain layout in place of the overlay's art: each panel a group with a flash, a label, a
// picture and two line effects.
void UIPowerEffect::BuildStandIn(eng::GameObject& root) {
    root.UseTransform<eng::RectTransform>();
    root.AddComponent<eng::Canvas>()->SetSortingOrder(900);
    // The component has to sit on the root object, where instance() looks for it on the copy.
    auto* fx = root.AddComponent<UIPowerEffect>();
    // Builds the parts that the four panels share and stores them through the handle references,
    // so one call fills one panel's fields.
    auto panel = [&](const char* name, eng::Handle<eng::CanvasGroup>& group, eng::Handle<eng::CanvasGroup>& flash,
                     eng::Handle<eng::ParticleSystem>& lineA, eng::Handle<eng::ParticleSystem>& lineB) {
        eng::GameObject* p = Part(name, root.transform());
        group = p->AddComponent<eng::CanvasGroup>();
        eng::GameObject* f = Part("Flash", p->transform());
        f->AddComponent<eng::Image>()->SetColor({1, 1, 1, 0.6f});
        flash = f->AddComponent<eng::CanvasGroup>();
        lineA = Part("UpLine", p->transform())->AddComponent<eng::ParticleSystem>();
        lineB = Part("DownLine", p->transform())->AddComponent<eng::ParticleSystem>();
        // Panels start inactive; Open activates them, and RemoveAcquireStay takes an active stay
        // group to mean that a stay is on screen.
        p->SetActive(false);
        return p->transform();
    };
    eng::Transform* power = panel("Power", fx->canvas, fx->overlay, fx->upLine, fx->downLine);
    auto* powerText = Part("PowerLabel", power)->AddComponent<eng::Text>();
    fx->powerLabel = powerText->gameObject()->AddComponent<UICountingLabel>();
    fx->powerLabel->label = powerText;
    fx->deltaLabel = Part("DeltaLabel", power)->AddComponent<eng::Text>();
    fx->upArrow = Part("UpArrow", power)->AddComponent<eng::Image>();
    fx->downArrow = Part("DownArrow", power)->AddComponent<eng::Image>();
    fx->emitSmokeEffect = Part("Smoke", power)->AddComponent<eng::ParticleSystem>();

    eng::Transform* item = panel("Item", fx->itemCanvas, fx->overlay2, fx->upLine2, fx->downline2);
    fx->itemLabel = Part("ItemLabel", item)->AddComponent<eng::Text>();
    fx->itemIcon = Part("ItemIcon", item)->AddComponent<eng::Image>();
    fx->itemIconParticle = Part("IconEffect", item)->AddComponent<eng::ParticleSystem>();

    eng::Transform* stay = panel("Stay", fx->stayCanvas, fx->overlay3, fx->upLine3, fx->downline3);
    fx->itemLabel2 = Part("ItemLabel", stay)->AddComponent<eng::Text>();
    fx->itemIcon2 = Part("ItemIcon", stay)->AddComponent<eng::Image>();
    fx->itemIconParticle2 = Part("IconEffect", stay)->AddComponent<eng::ParticleSystem>();
    eng::GameObject* button = Part("ScreenButton", stay);
    // The image is fully transparent, so it gives the button a graphic without covering the panel.
    button->AddComponent<eng::Image>()->SetColor({0, 0, 0, 0});
    fx->screenButton = button->AddComponent<eng::Button>();

    eng::Transform* progress = panel("Progress", fx->progressGroup, fx->overlay4, fx->upLine4, fx->downline4);
    fx->progressLabel = Part("ProgressLabel", progress)->AddComponent<eng::Text>();
    eng::GameObject* highlight = Part("Highlight", progress);
    highlight->AddComponent<eng::Image>();
    fx->highlightEffect = highlight->AddComponent<eng::CanvasGroup>();
}

UIPowerEffect* UIPowerEffect::instance() {
    if (_instance) return _instance.get();
    eng::Prefab prefab = eng::Resources::LoadTemplate(kTemplate);
    if (!prefab) {
        // Registering the builder under the same name lets the second lookup and the code after it
        // treat the plain layout like a loaded template.
        eng::Resources::RegisterTemplate(kTemplate, &BuildStandIn);
        prefab = eng::Resources::LoadTemplate(kTemplate);
    }
    eng::GameObject* copy = prefab.Instantiate();
    UIPowerEffect* fx = copy ? copy->GetComponent<UIPowerEffect>() : nullptr;
    if (!fx) {
        eng::Log::ErrorF("UIPowerEffect: template {0} has no overlay", kTemplate);
        if (copy) eng::Object::Destroy(copy);
        return nullptr;
    }
    _instance = fx;
    return fx;
}

// Clears the handle alone; tweens and queued tasks of the existing overlay are left as they are.
void UIPowerEffect::Destroy() { _instance = nullptr; }

void UIPowerEffect::OnDestroy() {
    // The delayed close holds a plain pointer to this overlay, so it has to be cancelled here.
    Tween::Cancel(gameObject());
    // The comparison keeps an old overlay, destroyed late, from clearing the handle of its
    // replacement.
    if (_instance.get() == this) _instance = nullptr;
}

// The panel functions read the handles anew on each call, so their plain pointers are meant for
// immediate use and not for storing. The last entry is null for panels that have no icon effect.
UIPowerEffect::Panel UIPowerEffect::PowerPanel() { return {canvas.get(), overlay.get(), upLine.get(), downLine.get(), nullptr}; }
UIPowerEffect::Panel UIPowerEffect::ItemPanel() {
    return {itemCanvas.get(), overlay2.get(), upLine2.get(), downline2.get(), itemIconParticle.get()};
}
UIPowerEffect::Panel UIPowerEffect::StayPanel() {
    return {stayCanvas.get(), overlay3.get(), upLine3.get(), downline3.get(), itemIconParticle2.get()};
}
UIPowerEffect::Panel UIPowerEffect::ProgressPanel() {
    return {progressGroup.get(), overlay4.get(), upLine4.get(), downline4.get(), nullptr};
}

void UIPowerEffect::Enqueue(EffectQueueTask task) {
    queueTask.push_back(std::move(task));
    RunQueue();
}

// Called after a task is added and after a panel has closed. Enqueue has just added a task, so the
// empty case arises only from Close.
void UIPowerEffect::RunQueue() {
    if (queueTask.empty()) {
        isPlayingEffect = false;
        return;
    }
    if (isPlayingEffect) return;
    isPlayingEffect = true;
    // The task is moved out before the pop, so Play works on its own copy and not on a queue
    // element that has gone.
    EffectQueueTask task = std::move(queueTask.front());
    queueTask.pop_front();
    Play(task);
}

// Brings a panel in by squeezing it from four times its width and no height to normal size while
// it fades in.
void UIPowerEffect::Open(const Panel& panel) {
    if (!panel.group) return;
    eng::GameObject* group = panel.group->gameObject();
    Tween::Cancel(group);
    // Ends a delayed close still pending on the overlay, which could otherwise close the panel
    // being opened.
    Tween::Cancel(gameObject());
    group->SetActive(true);
    if (panel.flash) {
        panel.flash->SetAlpha(1.0f);
        // The flash is a separate tween target, so it is linked to the group to share its
        // lifetime.
        Tween::Fade(static_cast<eng::Fadeable*>(panel.flash), 0.0f, 0.2f).SetLink(group);
    }
    panel.group->SetAlpha(0.0f);
    Tween::Fade(static_cast<eng::Fadeable*>(panel.group), 1.0f, 0.2f);
    eng::Transform* t = group->transform();
    t->SetLocalScale({4.0f, 0.0f, t->localScale().z});
    Tween::ScaleX(t, 1.0f, 0.2f);
    Tween::ScaleY(t, 1.0f, 0.22f);
    ShowAndRestart(panel.lineA);
    ShowAndRestart(panel.lineB);
}

// Reverses the opening in 0.15 seconds, then hides the panel and lets the next task start.
void UIPowerEffect::Close(const Panel& panel) {
    if (!panel.group) {
        // Without a group there is no fade to wait for, so the queue moves on at once instead of
        // staying blocked.
        isPlayingEffect = false;
        RunQueue();
        return;
    }
    eng::GameObject* group = panel.group->gameObject();
    Tween::Cancel(group);
    eng::Transform* t = group->transform();
    Tween::ScaleX(t, 4.0f, 0.15f);
    Tween::ScaleY(t, 0.0f, 0.15f);
    // The overlay or its parts may be destroyed during the fade, so the callback holds handles and
    // checks them before use.
    eng::Handle<UIPowerEffect> self = this;
    eng::Handle<eng::GameObject> held = group;
    eng::Handle<eng::ParticleSystem> a = panel.lineA, b = panel.lineB, icon = panel.iconEffect;
    Tween::Fade(static_cast<eng::Fadeable*>(panel.group), 0.0f, 0.15f).OnComplete([self, held, a, b, icon] {
        Hide(a.get());
        Hide(b.get());
        Hide(icon.get());
        if (held) held->SetActive(false);
        if (!self) return;
        // The flag has to be cleared first, or RunQueue would return without starting the next
        // task.
        self->isPlayingEffect = false;
        self->RunQueue();
    });
}

// Takes the function that builds the panel and not a Panel, so the pointers are read when the
// delay ends.
void UIPowerEffect::CloseAfter(Panel (UIPowerEffect::*panel)(), float seconds) {
    // Bound to the overlay: it ends with it, and with the next panel's opening.
    Tween::DelayedCall(gameObject(), seconds, [this, panel] { Close((this->*panel)()); });
}

void UIPowerEffect::ShowUnchangedDelta() {
    if (upArrow) Hide(upArrow.get());
    if (downArrow) Hide(downArrow.get());
    Hide(emitSmokeEffect.get());
    if (!deltaLabel) return;
    deltaLabel->SetColor(eng::Color::white());
    // Size and colour stay on the label between announcements, so this path and the numeric one in
    // Play both set them.
    deltaLabel->SetFontSize(22);
    SetLabel(deltaLabel.get(), "(" + GameLanguageManager::GetStringById(kUnchangedTextId) + ")");
}

void UIPowerEffect::Play(const EffectQueueTask& task) {
    switch (task.type) {
        case PowerEffectType::TotalPower: {
            Open(PowerPanel());
            if (task.delta == 0) {
                ShowUnchangedDelta();
            } else if (deltaLabel) {
                const bool up = task.delta > 0;
                // A loss carries its own minus sign, while a gain has no plus: -30 shows as "-30"
                // in red with the down arrow, 30 as "30" in green with the up arrow.
                SetLabel(deltaLabel.get(), std::to_string(task.delta));
                deltaLabel->SetFontSize(36);
                deltaLabel->SetColor(up ? eng::Color(0, 1, 0, 1) : eng::Color(1, 0, 0, 1));
                if (upArrow) upArrow->gameObject()->SetActive(up);
                if (downArrow) downArrow->gameObject()->SetActive(!up);
                if (emitSmokeEffect) emitSmokeEffect->gameObject()->SetActive(up);
            }
            if (powerLabel) {
                // The old value is set without counting, so that the label then counts from it to
                // the new one.
                powerLabel->AssignValueWithoutCount(task.oldPower);
                powerLabel->InputValue(task.newPower);
            }
            CloseAfter(&UIPowerEffect::PowerPanel, 1.5f);
            break;
        }
        case PowerEffectType::EquipSame:
            Open(PowerPanel());
            ShowUnchangedDelta();
            if (powerLabel) powerLabel->AssignValueWithoutCount(task.oldPower);
            CloseAfter(&UIPowerEffect::PowerPanel, 2.0f);
            break;
        case PowerEffectType::GetItem:
            Open(ItemPanel());
            SetLabel(itemLabel.get(), task.effectText);
            if (itemIcon) itemIcon->SetSprite(task.sprite);
            ShowAndRestart(itemIconParticle.get());
            CloseAfter(&UIPowerEffect::ItemPanel, 2.0f);
            break;
        // No CloseAfter here: later tasks wait until RemoveAcquireStay closes this panel.
        case PowerEffectType::ShowAndStay: {
            Open(StayPanel());
            SetLabel(itemLabel2.get(), task.effectText);
            if (itemIcon2) itemIcon2->SetSprite(task.sprite);
            ShowAndRestart(itemIconParticle2.get());
            SoundHandler::Play("MenuEffect/OpenMenu", 1.0f);
            const int shown = ++stayShown_;
            if (task.needAutoOff) {
                // Not tied to the overlay's tweens; it closes only the stay it was made for, so a
                // stay dismissed early cannot take a later one with it.
                eng::Handle<UIPowerEffect> self = this;
                Tween::DelayedCall(3.5f, [self, shown] {
                    if (self && self->stayShown_ == shown) self->RemoveAcquireStay();
                });
            }
            break;
        }
        case PowerEffectType::Progress:
            Open(ProgressPanel());
            SetLabel(progressLabel.get(), task.effectText);
            if (highlightEffect) {
                highlightEffect->SetAlpha(1.0f);
                Tween::Fade(static_cast<eng::Fadeable*>(highlightEffect.get()), 0.0f, 0.9f);
                eng::Transform* h = highlightEffect->transform();
                // The highlight starts with no height and stretches to ten times while it fades.
                // Its 0.9 seconds end well before the panel closes after 2.
                h->SetLocalScale({h->localScale().x, 0.0f, h->localScale().z});
                Tween::ScaleY(h, 10.0f, 0.9f);
            }
            CloseAfter(&UIPowerEffect::ProgressPanel, 2.0f);
            break;
    }
}

void UIPowerEffect::RemoveAcquireStay() {
    // Closing while another panel is showing would clear isPlayingEffect and let the next task
    // open over it, so the call is ignored unless the stay panel is active.
    if (!stayCanvas || !stayCanvas->gameObject()->activeSelf()) return;
    // Makes the pending timer of this stay stale: a stay numbered 1 is dismissed and the counter
    // becomes 2, the next stay gets 3, and the timer holding 1 no longer matches.
    ++stayShown_;
    Close(StayPanel());
}

// The delta is shown as passed in, not worked out from the two powers. One that truncates to 0,
// such as 0.6, is shown as unchanged.
void UIPowerEffect::PlayPowerEffect(float oldPower, float newPower, float delta) {
    queueTask.clear();
    Enqueue({.type = PowerEffectType::TotalPower,
             .oldPower = Truncate(oldPower),
             .newPower = Truncate(newPower),
             .delta = Truncate(delta)});
}

void UIPowerEffect::PlayEquipSamePowerEffect(int existingPower) {
    Enqueue({.type = PowerEffectType::EquipSame, .oldPower = existingPower});
}

void UIPowerEffect::PlayProgressEffect(const std::string& text) {
    Enqueue({.type = PowerEffectType::Progress, .effectText = text});
}

void UIPowerEffect::PlayAcquireEffect(const std::string& text, const std::string& sprite) {
    Enqueue({.type = PowerEffectType::GetItem, .effectText = text, .sprite = sprite});
}

void UIPowerEffect::PlayAcquireEffect(const GameItem& item, int number) {
    // The item's id also serves as the id of its name text.
    PlayAcquireEffect(AcquisitionText(item.getItemId(), number), InterfaceManager::GetSpriteDirectly(item));
}

void UIPowerEffect::PlayAcquireCoin(int gain) {
    PlayAcquireEffect(AcquisitionText(kCoinNameId, gain), InterfaceManager::GetSpriteDirectly("Item_Icon/7001"));
}

void UIPowerEffect::PlayAcquireAndStay(const GameItem& item, int number) {
    // With the automatic close off, this announcement holds back the queue until RemoveAcquireStay
    // is called.
    EnqueueAcquireEffect(PowerEffectType::ShowAndStay, AcquisitionText(item.getItemId(), number),
                         InterfaceManager::GetSpriteDirectly(item), false);
}

void UIPowerEffect::PlayAcquireGemAndStay(int number, bool autoOff) {
    EnqueueAcquireEffect(PowerEffectType::ShowAndStay, AcquisitionText(kGemNameId, number),
                         InterfaceManager::GetSpriteDirectly("Item_Icon/7003"), autoOff);
}

// Play reads autoOff for ShowAndStay alone; the other types close on their own timers. The power
// fields stay 0, so this suits the types that show a text.
void UIPowerEffect::EnqueueAcquireEffect(PowerEffectType type, const std::string& text, const std::string& sprite,
                                         bool autoOff) {
    Enqueue({.type = type, .effectText = text, .sprite = sprite, .needAutoOff = autoOff});
}
