#pragma once
// What the layout pass asks of components: sizes an element would like, and the components
// that place and size rectangles.

namespace eng {

// Sizes an element offers to the layout; a negative value means "no opinion". The component
// with the highest priority on an object that has an opinion wins; ties take the largest.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called children first, before the widths (and then the heights) are read.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
};

// A component that sets rectangles: a group sets its children's, a fitter its own.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    // Parents first; on one object, fitters before groups.
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    virtual bool isSelfController() const { return false; }
};

}  // namespace eng
