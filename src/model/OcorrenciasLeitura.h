#pragma once
// What a read of outside data (a declaration file, and later the CSV and revenue imports) did
// not keep as it stood: values rounded to the currency decimals and values or entries dropped
// because the program has no place for them. The reader notes each place as it goes; at the
// end the user gets one notice with the counts and the first places, and the event log gets
// every place, so nothing vanishes silently.

#include <QString>
#include <QStringList>

namespace tavro {

class OcorrenciasLeitura {
public:
    // `lugar` says where, in the user's words ("pasta \"Receitas\", conta ..., coluna ...").
    void arredondado(const QString& lugar, const QString& original, const QString& lido);
    void descartado(const QString& lugar, const QString& motivo);

    int arredondados() const { return arredondados_; }
    int descartados() const { return descartados_; }
    bool vazia() const { return linhas_.isEmpty(); }
    // Every place with what happened to it, in reading order.
    const QStringList& linhas() const { return linhas_; }

    // The notice after reading `origem` (a file name): the counts, the first `primeiras`
    // places and where the rest is. Empty when nothing happened.
    QString aviso(const QString& origem, int primeiras = 5) const;
    // One log line per place, each naming `origem`.
    void gravaLog(const QString& origem) const;

private:
    int arredondados_ = 0;
    int descartados_ = 0;
    QStringList linhas_;
};

}  // namespace tavro
