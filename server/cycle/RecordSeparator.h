#pragma once
#include <QChar>

// The regional decimal separator as the record writes it.
QChar RecordSeparator();
