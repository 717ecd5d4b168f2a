#pragma once
#include "ui/Form.h"

// The explanation window.
class frmFlashCard : public Form {
    Q_OBJECT
public:
    void Form_Load() override;
};
