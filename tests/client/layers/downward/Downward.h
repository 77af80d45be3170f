// A shell source using the folders below it: the layer check lets it pass.
#pragma once
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
