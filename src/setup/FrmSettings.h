#pragma once
#include "ui/Form.h"

// The learn-mode settings window.
class FrmSettings : public Form {
    Q_OBJECT
public:
    void Form_Load() override;
};
