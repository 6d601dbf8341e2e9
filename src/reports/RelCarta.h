#pragma once
// The letters that quote five key indicators of the declaration to the people who must act on
// them: the mayor, the municipal education secretary and the presidents of the municipal
// education council and of the FUNDEF council. They share one page: the identification at the
// top; the recipient, the introduction, for the two executives a paragraph on the 25 % rule,
// "Com base nos dados do TAVRO, constatamos que em <ano>:", the five indicator lines and the
// closing paragraphs; "Atenciosamente," and three signature lines (ministry, agency, system)
// at the foot. Each letter's own texts are in its file; portrait A4.
//
// Figures: percentages cut towards zero at two decimals and written without trailing zeros
// ("25,5", "60"); amounts per pupil rounded to cents with grouping ("1.234,57").

#include "calc/DecimalExato.h"
#include "reports/CabecalhoRelatorio.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tavro {

class TValoresCalculados;
struct ContextoRelatorio;

// The five values a letter quotes, exact as the calculated values hold them.
struct ValoresCarta {
    DecimalExato mde;               // Minimo25MDE: MDE share of taxes and transfers
    DecimalExato magisterio;        // indicator 3.6: teachers' pay share of the FUNDEF
    DecimalExato demaisFundef;      // indicator 3.7: other expenses' share of the FUNDEF
    DecimalExato alunoFundamental;  // indicator 2.5: cost per pupil, Ensino Fundamental
    DecimalExato alunoInfantil;     // indicator 2.9: cost per pupil, Educação Infantil
};

// Reads the five values from the engine as it stands (nothing is reset here).
ValoresCarta ValoresDaCarta(TValoresCalculados& valores);

// What tells one letter from another.
struct ModeloCarta {
    QString titulo;                   // the report's title (preview caption, PDF title)
    QString destinatario;             // "Senhor(a) Prefeito(a),"
    bool exercicioMaiusculo = false;  // "EXERCÍCIO DE 2006" instead of "Exercício de 2006"
    QString introducao;
    bool paragrafo25 = false;  // the paragraph on the 25 % rule (letters to executives)
    QStringList fecho;         // the closing paragraphs
};

// The deployment values the letters quote (tavro.ini [Servico]).
struct AssinaturaCarta {
    QString ministerio;
    QString orgao;
    QString sitio;
};

struct EntradaRelCarta {
    IdentificacaoRelatorio identificacao;
    ValoresCarta valores;
    AssinaturaCarta assinatura;
};

// The four letters' models, for the year and the service's web site.
ModeloCarta ModeloCartaPrefeito(int ano, const QString& sitio);
ModeloCarta ModeloCartaSecretario(int ano, const QString& sitio);
ModeloCarta ModeloCartaConselhoEducacao(int ano, const QString& sitio);
ModeloCarta ModeloCartaConselhoFundef(int ano, const QString& sitio);

// Texts shared by two letters each: the introduction to the executives, the 25 % paragraph and
// the two sets of closing paragraphs.
QString IntroducaoExecutivos(int ano);
extern const QString Paragrafo25PorCento;
QStringList FechoExecutivos(const QString& sitio);
QStringList FechoConselhos(const QString& sitio);

// The five indicator lines, identical in the four letters.
QStringList LinhasIndicadoresCarta(const ValoresCarta& valores);
// P(x): cut to hundredths, shortest form, user's decimal separator, no grouping.
QString PercentualCarta(const DecimalExato& valor);
// M(x): rounded to cents, grouped, two decimals.
QString ValorCarta(const DecimalExato& valor);

std::unique_ptr<Relatorio> RelatorioCarta(ModeloCarta modelo, EntradaRelCarta entrada);

// What each letter's menu entry does: rebuilds the consolidated folders, computes the values
// and builds the letter of the model.
std::unique_ptr<Relatorio> MontaCarta(
    ContextoRelatorio& contexto, const std::function<ModeloCarta(int, const QString&)>& modelo);

}  // namespace tavro
