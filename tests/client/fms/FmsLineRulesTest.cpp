#include "FmsFixture.h"
