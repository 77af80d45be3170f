// A panel source reaching up into the shell: the layer check refuses it.
#include "client/state/ClientGlobals.h"
#include "client/shell/frmMainClient.h"
