#pragma once
#include "app/programm.h"
#include "basis/farbe.h"
