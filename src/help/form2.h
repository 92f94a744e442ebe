// Form2, the information window: title, version, authors and the makers' notice and addresses.
#pragma once

#include "documents.h"

#include <QDialog>

class Form2 : public QDialog
{
    Q_OBJECT

public:
    // Builds the window as designed and shows the document of the given language; OK (Command1,
    // the default button) accepts, Escape and a window manager's close reject.
    explicit Form2(pilkar::Language language, QWidget *parent = nullptr);
};
