/*
 * Gives a run its fields by name: Lier records each box with one of two pointers set, and Lire and
 * Remplacer take their path by which one is not null.
 */
#include "champs_fenetre.h"

#include <QString>

#include <stdexcept>

void ChampsFenetre::Lier(std::string_view nom, QLineEdit* boite)
{
    // Only a view of the name is kept, so its characters must outlive this object.
    champs_.push_back({nom, boite, nullptr});
}

void ChampsFenetre::Lier(std::string_view nom, BoiteResultats* boite)
{
    champs_.push_back({nom, nullptr, boite});
}

const ChampsFenetre::Champ& ChampsFenetre::Trouver(std::string_view nom) const
{
    // The first binding of a name wins; an unknown name throws.
    for (const Champ& champ : champs_) {
        if (champ.nom == nom) {
            return champ;
        }
    }
    throw std::out_of_range("champ inconnu : " + std::string(nom));
}

std::string ChampsFenetre::Lire(std::string_view nom) const
{
    const Champ& champ = Trouver(nom);
    if (champ.ligne != nullptr) {
        return champ.ligne->text().toStdString();
    }
    return AvecRetoursChariot(champ.texte->TexteUtilisateur().toStdString());
}

void ChampsFenetre::Remplacer(std::string_view nom, std::string texte)
{
    const Champ& champ = Trouver(nom);
    if (champ.ligne != nullptr) {
        champ.ligne->setText(QString::fromStdString(texte));
        champ.ligne->setCursorPosition(0); // show the start, as after typing nothing
        return;
    }
    champ.texte->Remplir(texte);
}

std::string AvecRetoursChariot(const std::string& texte)
{
    std::string resultat;
    // Room for one line end per 32 bytes, 100 in 3200; shorter lines make the string grow.
    resultat.reserve(texte.size() + texte.size() / 32);
    for (const char octet : texte) {
        if (octet == '\n') {
            resultat += '\r';
        }
        resultat += octet;
    }
    return resultat;
}
