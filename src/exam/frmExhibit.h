#pragma once
#include "ui/Form.h"

// The exhibit viewer.
class frmExhibit : public Form {
    Q_OBJECT
public:
    void Form_Load() override;
};
