#pragma once
#include "ui/Form.h"

// The login window: the first window of the program.
class frmLogin : public Form {
    Q_OBJECT
public:
    void Form_Load() override;
};
