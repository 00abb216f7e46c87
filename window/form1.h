#pragma once

#include "calculation/calculateur.h"
#include "champs_fenetre.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>

// The program's only window: seven labelled inputs, "Calculer" and "Fin", the
// SWR box and the results table, bound for its whole life to one Calculateur.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    // How an abandoned run is told to the user; a message box unless replaced.
    std::function<void(const QString& titre, const QString& texte)> Signaler;

    [[nodiscard]] ChampsTexte& Champs() { return champs_; }
    [[nodiscard]] Calculateur& Calcul() { return calcul_; }

    QLabel* LabelF;
    QLineEdit* TextF;
    QLabel* LabelRl;
    QLineEdit* TextRl;
    QLabel* LabelXl;
    QLineEdit* TextXl;
    QLabel* LabelZc;
    QLineEdit* TextZc;
    QLabel* LabelK;
    QLineEdit* TextK;
    QLabel* LabelL;
    QLineEdit* TextLmax;
    QLabel* LabelPas;
    QLineEdit* TextPas;
    QPushButton* ButtonCalculer;
    QLabel* LabelROS;
    QLineEdit* TextROS;
    QPushButton* ButtonFin;
    QPlainTextEdit* TextResultats;

public slots:
    void ButtonCalculer_Click();
    void ButtonFin_Click();

private:
    void Disposer();
    void Relier();

    ChampsFenetre champs_;
    Calculateur calcul_;
};
