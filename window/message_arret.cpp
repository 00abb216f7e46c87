#include "message_arret.h"

namespace {

QString Nature(IssueCalcul issue)
{
    switch (issue) {
    case IssueCalcul::DivisionParZero:
        return QStringLiteral("Division par zéro");
    case IssueCalcul::Depassement:
        return QStringLiteral("Dépassement de capacité");
    case IssueCalcul::OperationInvalide:
        return QStringLiteral("Opération invalide");
    default:
        return {};
    }
}

QString Longueur(float l, const QLocale& langue)
{
    return langue.toString(static_cast<double>(l), 'f', 2) + QStringLiteral(" m");
}

QString Lieu(const ArretCalcul& arret, const QString& legendeDuChamp, const QLocale& langue)
{
    switch (arret.Etape) {
    case EtapeCalcul::Lecture:
        return QStringLiteral("pendant la lecture du champ « %1 »").arg(legendeDuChamp);
    case EtapeCalcul::ROS:
        return QStringLiteral("pendant le calcul du ROS");
    case EtapeCalcul::Balayage:
        return QStringLiteral("en préparant le balayage des longueurs ou en passant à la longueur suivante");
    case EtapeCalcul::Ligne:
        return QStringLiteral("à la ligne de longueur %1").arg(Longueur(arret.L, langue));
    }
    return {};
}

QString Cause(const ArretCalcul& arret, const EtatCalcul& etat, std::size_t caracteresDuChamp)
{
    switch (arret.Etape) {
    case EtapeCalcul::Lecture:
        if (caracteresDuChamp > Calculateur::CaracteresMax) {
            return QStringLiteral("Son texte est trop long : 32 767 caractères ou plus.");
        }
        return QStringLiteral("Son nombre sort de la plage des nombres en simple précision (environ ±3,4 × 10^38).");
    case EtapeCalcul::ROS:
        if (arret.Issue == IssueCalcul::OperationInvalide) {
            return QStringLiteral("RL est l'opposé de l'impédance caractéristique, avec XL nul : "
                                  "le coefficient de réflexion vaut 0/0.");
        }
        if (arret.Issue == IssueCalcul::DivisionParZero) {
            return QStringLiteral("La charge réfléchit toute l'onde (|Γ| = 1) : court-circuit, charge purement "
                                  "réactive, ou impédance caractéristique nulle. Le ROS serait infini.");
        }
        return {};
    case EtapeCalcul::Ligne:
        if (etat.K == 0.0F) {
            return QStringLiteral("Le coefficient de vélocité est nul ou n'est pas un nombre.");
        }
        if (etat.F == 0.0F) {
            return QStringLiteral("La fréquence est nulle ou n'est pas un nombre.");
        }
        if (arret.Issue == IssueCalcul::Depassement) {
            return QStringLiteral("Un résultat sort de la plage des nombres en simple précision "
                                  "(par exemple Rp ou Xp d'une impédance presque nulle).");
        }
        return {};
    case EtapeCalcul::Balayage:
        if (arret.Issue == IssueCalcul::Depassement) {
            return QStringLiteral("La longueur maximale ou le pas sont trop grands.");
        }
        return {};
    }
    return {};
}

} // namespace

MessageArret DecrireArret(const ArretCalcul& arret, const EtatCalcul& etat, std::size_t lignesMax,
    const QString& legendeDuChamp, std::size_t caracteresDuChamp, const QLocale& langue)
{
    const QString conserve = QStringLiteral("Les résultats déjà écrits restent affichés.");
    switch (arret.Issue) {
    case IssueCalcul::Terminee:
        return {};
    case IssueCalcul::PasSansEffet: {
        const QString cause = etat.Pas == 0.0F
            ? QStringLiteral("Le pas est nul ou n'est pas un nombre")
            : QStringLiteral("Le pas est trop petit pour faire avancer la longueur au-delà "
                             "de %1")
                  .arg(Longueur(arret.L, langue));
        return {QStringLiteral("Calcul arrêté"),
            QStringLiteral("%1 : la ligne de longueur %2 a été écrite une fois, puis le calcul s'est arrêté.\n\n"
                           "Donnez un pas plus grand.")
                .arg(cause, Longueur(arret.L, langue))};
    }
    case IssueCalcul::TropDeLignes:
        return {QStringLiteral("Tableau limité"),
            QStringLiteral("Le tableau a atteint sa limite de %1 lignes : il s'arrête avant la longueur %2.\n\n"
                           "Agrandissez le pas pour couvrir toute la longueur.")
                .arg(langue.toString(static_cast<qulonglong>(lignesMax)), Longueur(arret.L, langue))};
    case IssueCalcul::MemoireInsuffisante:
        return {QStringLiteral("Tableau limité"),
            QStringLiteral("La mémoire a manqué pour le tableau : il garde ses %1 premières lignes.\n\n"
                           "Agrandissez le pas ou réduisez la longueur maximale.")
                .arg(langue.toString(static_cast<qulonglong>(arret.Lignes)))};
    default:
        break;
    }
    QString texte = QStringLiteral("%1 %2.").arg(Nature(arret.Issue), Lieu(arret, legendeDuChamp, langue));
    const QString cause = Cause(arret, etat, caracteresDuChamp);
    if (!cause.isEmpty()) {
        texte += QStringLiteral("\n\n") + cause;
    }
    texte += QStringLiteral("\n\n") + conserve;
    return {QStringLiteral("Calcul abandonné"), texte};
}
