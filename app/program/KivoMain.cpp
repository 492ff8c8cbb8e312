// The catalogue program.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QDialog window;
    window.setWindowTitle(QStringLiteral("Kivo"));
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Kivo"), &window));
    return window.exec() == QDialog::Accepted ? 0 : 0;
}
