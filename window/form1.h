#pragma once

#include "calculation/calculateur.h"
#include "champs_fenetre.h"
#include "resultats/boite_resultats.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>

// The program's only window: seven labelled inputs, "Calculer" and "Fin", the
// SWR box and the results table, bound for its whole life to one Calculateur.
class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

    void ButtonCalculer_Click();
    void ButtonFin_Click();

    // How an abandoned run is told to the user; a message box unless replaced.
    std::function<void(const QString& titre, const QString& texte)> Signaler;

    [[nodiscard]] ChampsTexte& Champs() { return champs_; }
    [[nodiscard]] Calculateur& Calcul() { return calcul_; }

    QLabel* LabelF = nullptr;
    QLineEdit* TextF = nullptr;
    QLabel* LabelRl = nullptr;
    QLineEdit* TextRl = nullptr;
    QLabel* LabelXl = nullptr;
    QLineEdit* TextXl = nullptr;
    QLabel* LabelZc = nullptr;
    QLineEdit* TextZc = nullptr;
    QLabel* LabelK = nullptr;
    QLineEdit* TextK = nullptr;
    QLabel* LabelL = nullptr;
    QLineEdit* TextLmax = nullptr;
    QLabel* LabelPas = nullptr;
    QLineEdit* TextPas = nullptr;
    QPushButton* ButtonCalculer = nullptr;
    QLabel* LabelROS = nullptr;
    QLineEdit* TextROS = nullptr;
    QPushButton* ButtonFin = nullptr;
    BoiteResultats* TextResultats = nullptr;

protected:
    bool event(QEvent* evenement) override;

private:
    void Disposer();
    void Relier();

    ChampsFenetre champs_;
    Calculateur calcul_;
};
