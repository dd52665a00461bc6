#pragma once

/// The phases of an eruption, in the order a volcano goes through them.
enum class VolcanoState { Rise = 0, Flow = 1, Fire = 2, Sink = 3 };
