/*
 * Builds the main window's captions from a PeriodoDeclaracao and returns a fresh string from each
 * call. TituloJanela, TituloAplicacao and RotuloPeriodo all go through TextoPeriodo, so the period
 * text has one source.
 */
#include "shell/principal/TextosPrincipal.h"

#include "base/ConvencoesLocais.h"
#include "model/Metadados.h"

namespace tavro {

QString TextoPeriodo(const PeriodoDeclaracao& p) {
    return TextoPeriodo(p.ano, p.descricao, p.ultimoDoAno);
}

QString RotuloPeriodo(const PeriodoDeclaracao& p) {
    return QStringLiteral("     ") + TextoPeriodo(p);
}

QString TituloAplicacao(const PeriodoDeclaracao& p) {
    return QStringLiteral("TAVRO Municipal - ") + TextoPeriodo(p);
}

QString DataCurta(const QDate& data) {
    // The separator comes from the user's locale conventions, so a '.' separator gives the format
    // "dd.MM.yyyy"; day and month always have two digits.
    const QString s = QString(Convencoes().separadorData);
    return data.toString(QStringLiteral("dd") + s + QStringLiteral("MM") + s +
                         QStringLiteral("yyyy"));
}

QString TituloJanela(const PeriodoDeclaracao& p, const QString& versao, const QDate& data) {
    return TituloAplicacao(p) + QStringLiteral(" - Versão ") + versao + QStringLiteral(" - ") +
           DataCurta(data);
}

RotulosTotais RotulosDosTotais(const PeriodoDeclaracao& p) {
    const QString ano = QString::number(p.ano);
    // For year N, the updated and realised amounts carry N, the budgeted ones the next year N+1,
    // and the receipt label N-1.
    const QString seguinte = QString::number(p.ano + 1);
    // Amounts of a period carry its description, except in the last period (the whole year).
    const QString per = p.ultimoDoAno ? QString() : p.descricao + QLatin1Char(' ');
    RotulosTotais r;
    r.previsaoAtualizada = QStringLiteral("Previsão Atualizada ") + ano + QLatin1Char(':');
    // Outside the last period, per is the description plus a space, so description D gives
    // "Receita Realizada D N:"; in the last period it is empty, which gives "Receita Realizada
    // N:".
    r.receitaRealizada = QStringLiteral("Receita Realizada ") + per + ano + QLatin1Char(':');
    r.receitaOrcada = QStringLiteral("Receita Orçada ") + seguinte + QLatin1Char(':');
    r.dotacaoAtualizada = QStringLiteral("Dotação Atualizada ") + ano + QLatin1Char(':');
    r.despesaEmpenhada = QStringLiteral("Despesa Empenhada ") + per + ano + QLatin1Char(':');
    r.despesaLiquidada = QStringLiteral("Despesa Liquidada ") + per + ano + QLatin1Char(':');
    r.despesaPaga = QStringLiteral("Despesa Paga ") + per + ano + QLatin1Char(':');
    r.despesaOrcada = QStringLiteral("Despesa Orçada ") + seguinte + QLatin1Char(':');
    r.recibo = QStringLiteral("Número do recibo de transmissão de ") + QString::number(p.ano - 1) +
               QLatin1Char(':');
    r.notaRecibo = QStringLiteral(
                       "O número do recibo de transmissão de %1 pode ser consultado na página do "
                       "TAVRO em ")
                       .arg(p.ano - 1);
    // The two "Orçada" labels are always filled; only this flag decides whether the window shows
    // them.
    r.mostraOrcadas = p.ultimoDoAno;
    return r;
}

QString TextoCabecalho(const QString& nomeUF, const QString& nomeMunicipio) {
    return QStringLiteral("UF: ") + nomeUF + QStringLiteral("   Município: ") + nomeMunicipio;
}

}  // namespace tavro
