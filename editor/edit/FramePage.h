#pragma once
#include <memory>
#include "editor/edit/EditPage.h"
#include "editor/edit/PictureFields.h"

// The frame picture: colour, scale and image.
class FramePage : public EditPage {
    Q_OBJECT
public:
    FramePage(frmTest& main, QWidget* parent);
    ~FramePage() override;
    void Load() override;
    std::unique_ptr<PictureFields> frame;

protected:
    QWidget* BadField(const UserTridomo& gauge) const override;
    void StoreFields(UserTridomo& gauge) override;
};
