#pragma once
#include "app/programm.h"
#include "app/fenster/erzeugung.h"
#include "gibtsnicht/x.h"
