#pragma once
// A placeholder some canvases carry; it has nothing to do each frame.
#include "platform/Engine.h"

class UICanvasHelper final : public eng::Behaviour {};
