// rv7: the trading client.
#include "Source/App/Rv7StartUp.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return Rv7Run(app);
}
