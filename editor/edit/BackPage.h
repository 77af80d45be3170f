#pragma once
#include <memory>
#include "editor/edit/EditPage.h"
#include "editor/edit/PictureFields.h"

// The back and mask pictures, the mask's draw order and the back picture's
// rotation as a test value.
class BackPage : public EditPage {
    Q_OBJECT
public:
    BackPage(frmTest& main, QWidget* parent);
    ~BackPage() override;
    void Load() override;
    std::unique_ptr<PictureFields> back;
    std::unique_ptr<PictureFields> mask;
    QLineEdit* txtMaskDrawOrder = nullptr;  // txtMask(3)
    QLineEdit* txtRotation = nullptr;       // txtMask(4)

protected:
    QWidget* BadField(const UserTridomo& gauge) const override;
    void StoreFields(UserTridomo& gauge) override;
};
