#pragma once
// The home pager as the resolution manager sees it: after the canvases are refitted to a new
// render size, the pager re-reads its page width, lays its pages out for the screen's shape and
// jumps to the page it shows. The home screen provides it to the world while its pager is up.
class RefittedPager {
public:
    virtual ~RefittedPager() = default;
    virtual void RefitToScreen() = 0;
};
