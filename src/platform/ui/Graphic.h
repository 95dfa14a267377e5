#pragma once
// Things an interface draws: the base of every drawn widget, images and raw images.
// Drawing belongs to the render module, which reads the state kept here.
#include "platform/tween/TweenTargets.h"
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

namespace eng {

class Canvas;

// A drawn widget: a colour, a tint the selectable transitions fade, and whether it catches
// the pointer. Subclasses that override the lifecycle hooks call these ones.
class Graphic : public Behaviour, public Colorable {
public:
    RectTransform* rectTransform() const;
    // The canvas this graphic is drawn by (the nearest one above), or null.
    Canvas* canvas() const;

    Color color() const { return color_; }
    Color GetColor() const override { return color_; }
    void SetColor(Color color) override;
    // Multiplied into the colour when drawn (the game's engine keeps it on the renderer).
    Color tintColor() const { return tint_; }
    void SetTintColor(Color tint);
    // Fades the tint to `target` over `duration` seconds of unscaled time (0: at once).
    void CrossFadeColor(Color target, float duration);
    void CrossFadeAlpha(float alpha, float duration);
    bool isFading() const { return fadeTime_ < fadeDuration_; }
    // The colour to draw with: colour x tint (canvas-group alpha is applied by the draw list).
    Color drawColor() const { return color_ * tint_; }

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    // Hit test of a local point already inside the rectangle; subclasses may refine it.
    virtual bool IsRaycastLocationValid(Vector2 localPoint) const {
        (void)localPoint;
        return true;
    }

    // Bumped on every change the drawing depends on, so that a renderer can cache.
    unsigned visualVersion() const { return visualVersion_; }
    void SetVerticesDirty() { ++visualVersion_; }
    // Also tells the layout that the preferred size may have changed.
    void SetLayoutDirty();

    // Advances a running fade; the UI system calls it once per frame.
    void StepFade(float unscaledDelta);

protected:
    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    float fadeTime_ = 0.0f;
    float fadeDuration_ = 0.0f;
    bool raycastTarget_ = true;
    unsigned visualVersion_ = 0;
};

// Pixel size of a sprite by path, for native sizes and layout. The default reads the image
// header of the file under the assets folder; the render module may install its own.
using SpriteSizeSource = std::function<std::optional<Vector2>(const std::string& spritePath)>;
void SetSpriteSizeSource(SpriteSizeSource source);
std::optional<Vector2> SpriteSize(const std::string& spritePath);

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Origins of the fill: Horizontal uses Left/Right, Vertical uses Bottom/Top, radial fills
// start at Bottom, Right, Top or Left.
struct FillOrigin {
    static constexpr int Left = 0;
    static constexpr int Right = 1;
    static constexpr int Bottom = 0;
    static constexpr int Top = 1;
    static constexpr int RadialBottom = 0;
    static constexpr int RadialRight = 1;
    static constexpr int RadialTop = 2;
    static constexpr int RadialLeft = 3;
};

// A sprite (by asset path) drawn in the rectangle: simple, nine-sliced, tiled or filled.
class Image final : public Graphic, public ILayoutElement {
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string path);
    ImageType type() const { return type_; }
    void SetType(ImageType type);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool fill);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value);
    // Left, bottom, right, top borders of a sliced sprite, in sprite pixels.
    Vector4 border() const { return border_; }
    void SetBorder(Vector4 border);
    std::string material;  // optional material asset name, for the renderer

    // The sprite's pixel size, when the sprite is known.
    std::optional<Vector2> spriteSize() const;
    // Sizes the rectangle to the sprite's pixels; a missing sprite logs a warning and keeps it.
    void SetNativeSize();
    // The rectangle drawn after preserveAspect (local space).
    Rect drawRect() const;

    // layout: the sprite's size (the borders for sliced and tiled images)
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;

private:
    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
    Vector4 border_;
};

// A texture (by asset path) drawn with a UV rectangle.
class RawImage final : public Graphic {
public:
    const std::string& texture() const { return texture_; }
    void SetTexture(std::string path);
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect uv);
    void SetNativeSize();

private:
    std::string texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace eng
