#pragma once
#include "editor/edit/ElementPage.h"

class ColourSwatch;
class QCheckBox;

// The hubs: a round element of one scale with a radius, a colour and an
// optional image.
class HubPage : public ElementPage {
    Q_OBJECT
public:
    HubPage(frmTest& main, QWidget* parent);
    QLineEdit* txtHubScaleID = nullptr;
    QCheckBox* chkHub = nullptr;
    QLineEdit* txtHubRadius = nullptr;  // txtHub(0)
    ColourSwatch* clrHub = nullptr;
    QLineEdit* txtHubColor = nullptr;  // txtHub(1), shown only
    QLineEdit* txtHubImage = nullptr;  // txtHub(2)
    QPushButton* cmdBrowseHubImage = nullptr;

protected:
    void LoadFields(UserTridomo& gauge) override;
    QWidget* BadField(const UserTridomo& gauge) const override;
    void StoreFields(UserTridomo& gauge) override;
};
