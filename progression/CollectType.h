// progression/CollectType.h — how the race points are taken on the results screen.
#pragma once

enum class CollectType { Collect = 0, Double = 1 };
