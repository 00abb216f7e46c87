#include "form1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    Form1 fenetre;
    fenetre.show();
    return QApplication::exec();
}
