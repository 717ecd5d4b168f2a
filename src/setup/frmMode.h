#pragma once
#include "ui/Form.h"

// The mode window: learn mode, an exam, saved results or the configuration.
class frmMode : public Form {
    Q_OBJECT
public:
    void Form_Load() override;
};
