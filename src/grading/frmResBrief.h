#pragma once
#include "ui/Form.h"

// The saved-results window.
class frmResBrief : public Form {
    Q_OBJECT
public:
    void Form_Load() override;
};
