#pragma once
#include "ui/Form.h"

// The grade window.
class frmGrade : public Form {
    Q_OBJECT
public:
    void Form_Load() override;
};
