#pragma once
#include "app/titel.h"
#include "model/kurven.h"
