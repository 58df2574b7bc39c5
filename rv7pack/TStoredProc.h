#pragma once
// A small stored-procedure object: a procedure name and a collection of
// parameters, each with a direction and a field type named as the callers
// and stored definitions name them ("ptInput", "ftString"), and a value.
// ExecProc runs the procedure through the core's SQL dialect: the name is
// quoted as an identifier and every value is bound, so no parameter value
// can change what the statement does.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace rv7pack {

enum class TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

enum class TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftAutoInc,
    ftMemo,
    ftFixedChar,
    ftWideString,
    ftLargeint,
    ftTimeStamp,
    ftFMTBcd,
};

// The value of that name ("ptInput", "ftString"; letter case ignored); false
// when the name names none.
bool ParamTypeByName(const QString &name, TParamType &type);
bool FieldTypeByName(const QString &name, TFieldType &type);

struct TParam
{
    QString Name;
    TParamType ParamType = TParamType::ptUnknown;
    TFieldType DataType = TFieldType::ftUnknown;
    // Bound as it is; an invalid value binds a null of the field type. After
    // ExecProc the output parameters hold what the procedure answered.
    QVariant Value;
};

class TStoredProc
{
public:
    QString StoredProcName;

    // Appends a parameter (a name already there is appended again: callers
    // may bind one name twice) and returns it.
    TParam *CreateParam(TFieldType type, const QString &name, TParamType direction);
    // The first parameter of that name (letter case ignored), or nullptr.
    TParam *ParamByName(const QString &name) const;
    int ParamCount() const { return int(m_params.size()); }
    TParam *Param(int index) const { return m_params.at(size_t(index)).get(); }

    // Calls the procedure with every parameter but the result in order,
    // input values bound, output ones read back. False, logged and with the
    // driver's text in *error, when it fails (also on a database without
    // stored procedures).
    bool ExecProc(const QSqlDatabase &db, QString *error = nullptr);

private:
    std::vector<std::unique_ptr<TParam>> m_params;
};

} // namespace rv7pack
