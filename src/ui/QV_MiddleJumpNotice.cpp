/*
 * Hands out one shared notice, built on first use and built anew after a static reset has dropped
 * it.
 */
#include "ui/QV_MiddleJumpNotice.h"

#include <memory>

#include "platform/core/StaticReset.h"

QV_MiddleJumpNotice* QV_MiddleJumpNotice::instance() {
    static std::unique_ptr<QV_MiddleJumpNotice> notice;
    static const bool registered = eng::StaticReset::Add([] { notice.reset(); });
    (void)registered;
    if (!notice) notice = std::make_unique<QV_MiddleJumpNotice>();
    return notice.get();
}
