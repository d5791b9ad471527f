#pragma once
#include "app/fenster/erzeugung.h"
#include "app/programm.h"
#include "gibtsnicht/x.h"
