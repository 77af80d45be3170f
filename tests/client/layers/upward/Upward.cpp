// A panel source reaching up into the shell: the layer check refuses it.
#include "client/shell/frmMainClient.h"
#include "client/state/ClientGlobals.h"
