#pragma once
#include "app/programm.h"
#include "fenster/erzeugung.h"
#include "gibtsnicht/x.h"
