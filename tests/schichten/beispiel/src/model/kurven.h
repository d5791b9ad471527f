#pragma once
#include "basis/farbe.h"
#include "app/programm.h"
