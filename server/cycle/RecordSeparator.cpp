#include "server/cycle/RecordSeparator.h"

#include "common/classic/Regional.h"

QChar RecordSeparator() { return Regional::Current().Decimal; }
