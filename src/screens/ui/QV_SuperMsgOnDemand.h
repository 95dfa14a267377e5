#pragma once
// The one live copy of a box or popup that is made from its template on first use: a destroyed
// copy reads as absent (also while its delayed destroy is pending), so the next use makes a new one.
#include "platform/Engine.h"
#include "platform/core/StaticReset.h"

namespace on_demand {

template <typename T>
eng::Handle<T>& Current() {
    static eng::Handle<T> current;
    static const bool registered = eng::StaticReset::Add([] { current = nullptr; });
    (void)registered;
    return current;
}

// The live copy, or null when there is none or it is on its way out (nothing is made).
template <typename T>
T* Live() {
    T* live = Current<T>().get();
    return live && !live->IsDestroyPending() && !live->gameObject()->IsDestroyPending() ? live : nullptr;
}

template <typename T>
T* Instance() {
    if (T* live = Live<T>()) return live;
    T::RegisterTemplate();
    Current<T>() = eng::Resources::LoadTemplate(T::kTemplatePath).Instantiate()->template GetComponent<T>();
    return Current<T>().get();
}

// Called from the copy's OnDestroy.
template <typename T>
void Forget(const T* copy) {
    if (Current<T>().get() == copy) Current<T>() = nullptr;
}

}  // namespace on_demand
