#pragma once
#include <QString>
#include "support/TestSupport.h"

// A fresh copy of the editor's fixture program folder.
class EditorHome {
public:
    EditorHome();
    QString Path() const { return dir_.Path(); }
    QString File(const QString& relative) const { return dir_.File(relative); }
    const TempFolder& Folder() const { return dir_; }

private:
    TempFolder dir_;
};
