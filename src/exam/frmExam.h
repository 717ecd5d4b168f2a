#pragma once
#include "ui/Form.h"

// The exam window.
class frmExam : public Form {
    Q_OBJECT
public:
    void Form_Load() override;
};
