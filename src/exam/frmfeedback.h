#pragma once
#include "ui/Form.h"

// The question feedback dialog.
class frmfeedback : public Form {
    Q_OBJECT
public:
    void Form_Load() override;
};
