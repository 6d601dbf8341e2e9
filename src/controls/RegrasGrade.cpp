/*
 * Implements the grid's input rules as functions of texts alone, reading the separators and
 * currency decimals from Convencoes() on each call. Typing is checked key by key with
 * TeclaAceitaNaCelula and then as a whole edit with EdicaoAceitaNaCelula. A paste is checked with
 * NumeroColavel, rounded with ArredondaNumeroColado and measured for integer digits in
 * AvaliaColagemNaCelula. DestinoDoEnter and DestinoDaSeta pick the next cell, asking the pula
 * callback which cells to pass over.
 */
#include "controls/RegrasGrade.h"

#include "base/ConvencoesLocais.h"

namespace tavro {

namespace {

bool Digito(QChar c) {
    // Only ASCII digits count, unlike QChar::isDigit, which also takes digits of other scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Integer and fraction parts around the first decimal separator.
struct Partes {
    QString inteira;
    QString fracao;
};

Partes Divide(const QString& texto, QChar separador) {
    // Only the first separator splits; any later one stays in the fraction.
    const qsizetype pos = texto.indexOf(separador);
    if (pos < 0) {
        return {texto, QString()};
    }
    return {texto.left(pos), texto.mid(pos + 1)};
}

// Adds one to a text of decimal digits ("999" -> "1000").
QString MaisUm(QString digitos) {
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        if (digitos.at(i) == QLatin1Char('9')) {
            digitos[i] = QLatin1Char('0');
        } else {
            digitos[i] = QChar(digitos.at(i).unicode() + 1);
            return digitos;
        }
    }
    // When every digit was 9, the carry adds a new leading digit; an empty text gives "1".
    return QLatin1Char('1') + digitos;
}

}  // namespace

QString MensagemColagemMaior() {
    return QStringLiteral("O valor a ser colado é maior que o permitido.");
}

QString TextoEmEdicao::semSelecao() const {
    QString r = texto;
    r.remove(inicioSelecao, tamanhoSelecao);
    return r;
}

bool TeclaAceitaNaCelula(bool numerica, bool somenteLeitura, TeclaCelula tecla, QChar caractere,
                         const TextoEmEdicao& atual) {
    if (somenteLeitura) {
        return false;
    }
    switch (tecla) {
        case TeclaCelula::Retrocesso:
        case TeclaCelula::Enter:
        case TeclaCelula::Esc:
        case TeclaCelula::Copiar:
        case TeclaCelula::Recortar:
        case TeclaCelula::Colar:
            return true;
        case TeclaCelula::OutroControle:
            // Control combinations reach text cells only.
            return !numerica;
        case TeclaCelula::Caractere:
            break;
    }
    if (numerica) {
        if (Digito(caractere)) {
            return true;
        }
        const QChar separador = Convencoes().separadorDecimal;
        // The separator is allowed when the text left after removing the selection has none: in
        // "12,5" with ",5" selected, a new separator is accepted.
        return caractere == separador && !atual.semSelecao().contains(separador);
    }
    // With a selection the typed character replaces it, so the length cannot grow past the limit.
    return atual.tamanhoSelecao > 0 || atual.texto.size() < MaximoCaracteresCelula;
}

bool EdicaoAceitaNaCelula(bool numerica, const QString& anterior, const QString& novo) {
    if (!numerica) {
        // A text already longer than the limit may still be shortened or kept the same size.
        return novo.size() <= MaximoCaracteresCelula || novo.size() <= anterior.size();
    }
    const ConvencoesLocais& c = Convencoes();
    const Partes antes = Divide(anterior, c.separadorDecimal);
    const Partes depois = Divide(novo, c.separadorDecimal);
    // Only a part that changed is measured, so an over-long part set by the program does not block
    // edits to the other part.
    if (depois.inteira != antes.inteira && depois.inteira.size() > MaximoDigitosInteirosCelula) {
        return false;
    }
    if (depois.fracao != antes.fracao && depois.fracao.size() > c.casasDecimaisMoeda) {
        return false;
    }
    return true;
}

bool NumeroColavel(const QString& texto) {
    const ConvencoesLocais& c = Convencoes();
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n && Digito(texto.at(i))) {
        ++i;
    }
    // With no leading digit, the text must start with the decimal separator, as in ",5".
    if (i == 0 && !(n > 0 && texto.at(0) == c.separadorDecimal)) {
        return false;
    }
    if (i > 0) {
        while (i < n && texto.at(i) == c.separadorMilhar) {
            ++i;
            const qsizetype inicio = i;
            while (i < n && Digito(texto.at(i))) {
                ++i;
            }
            const qsizetype grupo = i - inicio;
            // Each group needs a positive multiple of three digits: "1.234" passes, "1.23" and
            // "1." fail.
            if (grupo == 0 || grupo % 3 != 0) {
                return false;
            }
        }
    }
    if (i == n) {
        return true;
    }
    if (texto.at(i) != c.separadorDecimal) {
        return false;
    }
    ++i;
    const qsizetype inicioFracao = i;
    while (i < n && Digito(texto.at(i))) {
        ++i;
    }
    // At least one digit must follow the decimal separator, so "12," is refused.
    return i == n && i > inicioFracao;
}

QString ArredondaNumeroColado(const QString& texto, int casas) {
    const ConvencoesLocais& c = Convencoes();
    QString semMilhares = texto;
    semMilhares.remove(c.separadorMilhar);
    Partes p = Divide(semMilhares, c.separadorDecimal);
    if (p.fracao.size() > casas) {
        // The first digit past `casas` decides the rounding. "9,996" with 2 decimals: fraction
        // "99" rounds up, MaisUm("999") gives "1000", split into "10" and "00", which later
        // becomes "10".
        const bool sobe = p.fracao.at(casas) >= QLatin1Char('5');
        p.fracao.truncate(casas);
        if (sobe) {
            const QString junto = MaisUm(p.inteira + p.fracao);
            p.inteira = junto.left(junto.size() - casas);
            p.fracao = junto.right(casas);
        }
    }
    qsizetype zeros = 0;
    // Leading zeros are removed but at least one digit stays: "007" gives "7".
    while (zeros < p.inteira.size() - 1 && p.inteira.at(zeros) == QLatin1Char('0')) {
        ++zeros;
    }
    p.inteira.remove(0, zeros);
    // An empty integer part, as in ",5", becomes "0".
    if (p.inteira.isEmpty()) {
        p.inteira = QStringLiteral("0");
    }
    while (p.fracao.endsWith(QLatin1Char('0'))) {
        p.fracao.chop(1);
    }
    if (p.fracao.isEmpty()) {
        return p.inteira;
    }
    return p.inteira + c.separadorDecimal + p.fracao;
}

ResultadoColagem AvaliaColagemNaCelula(bool numerica, const QString& colado, qsizetype tamanhoAtual,
                                       qsizetype tamanhoSelecao) {
    if (!numerica) {
        if (colado.isEmpty() ||
            tamanhoAtual + colado.size() - tamanhoSelecao > MaximoCaracteresCelula) {
            return {SituacaoColagem::Recusada, QString()};
        }
        return {SituacaoColagem::Aceita, colado};
    }
    const QString numero = colado.trimmed();
    if (numero.isEmpty() || !NumeroColavel(numero)) {
        return {SituacaoColagem::Recusada, QString()};
    }
    const QString arredondado = ArredondaNumeroColado(numero, Convencoes().casasDecimaisMoeda);
    // Integer digits are counted after rounding, so thirteen nines followed by ",996" round up to
    // fourteen digits and are refused with the message.
    if (Divide(arredondado, Convencoes().separadorDecimal).inteira.size() >
        MaximoDigitosInteirosCelula) {
        return {SituacaoColagem::ValorMaiorQuePermitido, QString()};
    }
    return {SituacaoColagem::Aceita, arredondado};
}

std::optional<PosicaoCelula> DestinoDoEnter(PosicaoCelula atual, int colCount, int rowCount,
                                            int fixedRows, const CelulaPulada& pula) {
    PosicaoCelula p = atual;
    for (;;) {
        // The search goes down the column, then to the data rows of the next column, and stops
        // after the last cell, so the loop always ends.
        if (p.row < rowCount - 1) {
            ++p.row;
        } else if (p.col < colCount - 1) {
            p = {p.col + 1, fixedRows};
        } else {
            return std::nullopt;
        }
        if (!pula || !pula(p)) {
            return p;
        }
    }
}

std::optional<PosicaoCelula> DestinoDaSeta(PosicaoCelula atual, int passo, int rowCount,
                                           int fixedRows, const CelulaPulada& pula) {
    // Only rows from fixedRows to rowCount - 1 are tried; a row past either end gives nowhere.
    for (PosicaoCelula p{atual.col, atual.row + passo}; p.row >= fixedRows && p.row < rowCount;
         p.row += passo) {
        if (!pula || !pula(p)) {
            return p;
        }
    }
    return std::nullopt;
}

}  // namespace tavro
