// racers/WordType.h — which word list a nickname pattern draws each word from.
#pragma once

enum class WordType : int { Adjective = 0, Substantive = 1, Any = 2 };
