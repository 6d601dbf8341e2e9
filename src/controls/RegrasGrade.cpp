#include "controls/RegrasGrade.h"

#include "base/ConvencoesLocais.h"

namespace tavro {

namespace {

bool Digito(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Integer and fraction parts around the first decimal separator.
struct Partes {
    QString inteira;
    QString fracao;
};

Partes Divide(const QString& texto, QChar separador) {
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
            return !numerica;
        case TeclaCelula::Caractere:
            break;
    }
    if (numerica) {
        if (Digito(caractere)) {
            return true;
        }
        const QChar separador = Convencoes().separadorDecimal;
        return caractere == separador && !atual.semSelecao().contains(separador);
    }
    return atual.tamanhoSelecao > 0 || atual.texto.size() < MaximoCaracteresCelula;
}

bool EdicaoAceitaNaCelula(bool numerica, const QString& anterior, const QString& novo) {
    if (!numerica) {
        return novo.size() <= MaximoCaracteresCelula || novo.size() <= anterior.size();
    }
    const ConvencoesLocais& c = Convencoes();
    const Partes antes = Divide(anterior, c.separadorDecimal);
    const Partes depois = Divide(novo, c.separadorDecimal);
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
    return i == n && i > inicioFracao;
}

QString ArredondaNumeroColado(const QString& texto, int casas) {
    const ConvencoesLocais& c = Convencoes();
    QString semMilhares = texto;
    semMilhares.remove(c.separadorMilhar);
    Partes p = Divide(semMilhares, c.separadorDecimal);
    if (p.fracao.size() > casas) {
        const bool sobe = p.fracao.at(casas) >= QLatin1Char('5');
        p.fracao.truncate(casas);
        if (sobe) {
            const QString junto = MaisUm(p.inteira + p.fracao);
            p.inteira = junto.left(junto.size() - casas);
            p.fracao = junto.right(casas);
        }
    }
    qsizetype zeros = 0;
    while (zeros < p.inteira.size() - 1 && p.inteira.at(zeros) == QLatin1Char('0')) {
        ++zeros;
    }
    p.inteira.remove(0, zeros);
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
    if (Divide(arredondado, Convencoes().separadorDecimal).inteira.size() >
        MaximoDigitosInteirosCelula) {
        return {SituacaoColagem::ValorMaiorQuePermitido, QString()};
    }
    return {SituacaoColagem::Aceita, arredondado};
}

bool EhBlocoColado(const QString& texto) {
    if (texto.contains(QLatin1Char('\t'))) {
        return true;
    }
    QString t = texto;
    while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r'))) {
        t.chop(1);
    }
    return t.contains(QLatin1Char('\n'));
}

QList<QStringList> LeBlocoColado(const QString& texto) {
    QStringList linhas = texto.split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.constLast().isEmpty()) {
        linhas.removeLast();
    }
    QList<QStringList> bloco;
    for (QString& linha : linhas) {
        if (linha.endsWith(QLatin1Char('\r'))) {
            linha.chop(1);
        }
        bloco.append(linha.split(QLatin1Char('\t')));
    }
    return bloco;
}

std::optional<QString> ValorDeBlocoColado(const QString& texto) {
    QString t = texto.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    t.remove(QChar(0x202F));
    if (t.isEmpty()) {
        return QString();
    }
    qsizetype pontos = 0;
    qsizetype virgulas = 0;
    for (QChar ch : t) {
        if (ch == QLatin1Char('.')) {
            ++pontos;
        } else if (ch == QLatin1Char(',')) {
            ++virgulas;
        } else if (!Digito(ch)) {
            return std::nullopt;
        }
    }
    const ConvencoesLocais& c = Convencoes();
    QChar decimal;  // null: no decimal part
    QChar milhar;
    if (pontos > 0 && virgulas > 0) {
        decimal = t.lastIndexOf(QLatin1Char('.')) > t.lastIndexOf(QLatin1Char(','))
                      ? QLatin1Char('.')
                      : QLatin1Char(',');
        milhar = decimal == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
        if ((decimal == QLatin1Char('.') ? pontos : virgulas) > 1) {
            return std::nullopt;
        }
    } else if (pontos + virgulas > 0) {
        const QChar unico = pontos > 0 ? QLatin1Char('.') : QLatin1Char(',');
        const qsizetype posicao = t.indexOf(unico);
        const bool agrupa = posicao >= 1 && posicao <= 3 && t.size() - posicao - 1 == 3 &&
                            t.at(0) != QLatin1Char('0');
        if (pontos + virgulas > 1 || (unico != c.separadorDecimal && agrupa)) {
            milhar = unico;
        } else {
            decimal = unico;
        }
    }
    // Groups of three digits between thousands separators, 1 to 3 before the first.
    const qsizetype fimInteira = decimal.isNull() ? t.size() : t.indexOf(decimal);
    QString inteira = t.left(fimInteira);
    if (!milhar.isNull() && inteira.contains(milhar)) {
        const QStringList grupos = inteira.split(milhar);
        if (grupos.first().isEmpty() || grupos.first().size() > 3) {
            return std::nullopt;
        }
        for (qsizetype i = 1; i < grupos.size(); ++i) {
            if (grupos.at(i).size() != 3) {
                return std::nullopt;
            }
        }
        inteira = grupos.join(QString());
    }
    const QString fracao = decimal.isNull() ? QString() : t.mid(fimInteira + 1);
    if ((!decimal.isNull() && fracao.isEmpty()) || (!milhar.isNull() && fracao.contains(milhar))) {
        return std::nullopt;
    }
    const QString plano = fracao.isEmpty() ? (inteira.isEmpty() ? QStringLiteral("0") : inteira)
                                           : (inteira.isEmpty() ? QStringLiteral("0") : inteira) +
                                                 c.separadorDecimal + fracao;
    const QString arredondado = ArredondaNumeroColado(plano, c.casasDecimaisMoeda);
    if (Divide(arredondado, c.separadorDecimal).inteira.size() > MaximoDigitosInteirosCelula) {
        return std::nullopt;
    }
    return arredondado;
}

QString MensagemValorColadoInvalido(const QString& valor, const QString& linha,
                                    const QString& coluna) {
    return QStringLiteral(
               "O valor \"%1\" da linha %2, coluna \"%3\", não é um número que a "
               "célula aceite. Nada foi colado.")
        .arg(valor, linha, coluna);
}

QString MensagemColagemParcial(int puladas, int foraDaPlanilha) {
    QStringList partes;
    if (puladas > 0) {
        partes << QStringLiteral("%1 em células bloqueadas, de totais ou somente leitura")
                      .arg(puladas);
    }
    if (foraDaPlanilha > 0) {
        partes << QStringLiteral("%1 fora da planilha").arg(foraDaPlanilha);
    }
    if (partes.isEmpty()) {
        return QString();
    }
    return QStringLiteral("Alguns valores não foram colados: %1. Os demais foram colados.")
        .arg(partes.join(QStringLiteral("; ")));
}

std::optional<PosicaoCelula> DestinoDoEnter(PosicaoCelula atual, int colCount, int rowCount,
                                            int fixedRows, const CelulaPulada& pula) {
    PosicaoCelula p = atual;
    for (;;) {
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
    for (PosicaoCelula p{atual.col, atual.row + passo}; p.row >= fixedRows && p.row < rowCount;
         p.row += passo) {
        if (!pula || !pula(p)) {
            return p;
        }
    }
    return std::nullopt;
}

}  // namespace tavro
