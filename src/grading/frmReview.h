#pragma once
#include "ui/Form.h"

// The question list.
class frmReview : public Form {
    Q_OBJECT
public:
    void Form_Load() override;
};
