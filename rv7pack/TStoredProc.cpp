/*
 * Collects named parameters and hands them to the database's SQL dialect as parallel lists of
 * descriptions and values. The two name tables translate textual direction and field type names
 * into enum values, and the field table also gives the Qt type each one is bound as. ExecProc
 * builds the lists in the order the parameters were created, makes the call, and copies output
 * values back into the same parameter objects, so callers read results where they set inputs.
 */
#include "rv7pack/TStoredProc.h"

#include "Source/Core/Database/TSqlDialect.h"
#include "tolvlib/tolvLog.h"


namespace rv7pack {

namespace {

struct ParamTypeName {
    const char *Name;
    TParamType Type;
};
constexpr ParamTypeName kParamTypes[] = {
    {"ptUnknown", TParamType::ptUnknown}, {"ptInput", TParamType::ptInput},
    {"ptOutput", TParamType::ptOutput},   {"ptInputOutput", TParamType::ptInputOutput},
    {"ptResult", TParamType::ptResult},
};

struct FieldTypeName {
    const char *Name;
    TFieldType Type;
    // The Qt type the value is bound as. Several field types share one: ftCurrency, ftBCD and
    // ftFMTBcd all go as Double.
    QMetaType::Type Bound;
};
constexpr FieldTypeName kFieldTypes[] = {
    {"ftUnknown", TFieldType::ftUnknown, QMetaType::QString},
    {"ftString", TFieldType::ftString, QMetaType::QString},
    {"ftSmallint", TFieldType::ftSmallint, QMetaType::Int},
    {"ftInteger", TFieldType::ftInteger, QMetaType::Int},
    {"ftWord", TFieldType::ftWord, QMetaType::Int},
    {"ftBoolean", TFieldType::ftBoolean, QMetaType::Bool},
    {"ftFloat", TFieldType::ftFloat, QMetaType::Double},
    {"ftCurrency", TFieldType::ftCurrency, QMetaType::Double},
    {"ftBCD", TFieldType::ftBCD, QMetaType::Double},
    {"ftDate", TFieldType::ftDate, QMetaType::QDate},
    {"ftTime", TFieldType::ftTime, QMetaType::QTime},
    {"ftDateTime", TFieldType::ftDateTime, QMetaType::QDateTime},
    {"ftAutoInc", TFieldType::ftAutoInc, QMetaType::Int},
    {"ftMemo", TFieldType::ftMemo, QMetaType::QString},
    {"ftFixedChar", TFieldType::ftFixedChar, QMetaType::QString},
    {"ftWideString", TFieldType::ftWideString, QMetaType::QString},
    {"ftLargeint", TFieldType::ftLargeint, QMetaType::LongLong},
    {"ftTimeStamp", TFieldType::ftTimeStamp, QMetaType::QDateTime},
    {"ftFMTBcd", TFieldType::ftFMTBcd, QMetaType::Double},
};

QMetaType::Type BoundType(TFieldType type)
{
    for (const FieldTypeName &t : kFieldTypes)
        if (t.Type == type)
            return t.Bound;
    // Every current TFieldType has a row, so this serves only a type added to the enum without
    // one.
    return QMetaType::QString;
}

} // namespace

bool ParamTypeByName(const QString &name, TParamType &type)
{
    // On a miss the caller's variable keeps its earlier value, so the return value must be
    // checked.
    for (const ParamTypeName &t : kParamTypes) {
        if (name.compare(QLatin1String(t.Name), Qt::CaseInsensitive) == 0) {
            type = t.Type;
            return true;
        }
    }
    return false;
}

bool FieldTypeByName(const QString &name, TFieldType &type)
{
    for (const FieldTypeName &t : kFieldTypes) {
        if (name.compare(QLatin1String(t.Name), Qt::CaseInsensitive) == 0) {
            type = t.Type;
            return true;
        }
    }
    return false;
}

TParam *TStoredProc::CreateParam(TFieldType type, const QString &name, TParamType direction)
{
    auto param = std::make_unique<TParam>();
    param->Name = name;
    param->ParamType = direction;
    param->DataType = type;
    m_params.push_back(std::move(param));
    // The object is owned through a unique_ptr, so this pointer stays valid when later additions
    // make the vector reallocate.
    return m_params.back().get();
}

TParam *TStoredProc::ParamByName(const QString &name) const
{
    // With a name appended twice, the later parameter is reachable only through Param or the
    // pointer CreateParam returned.
    for (const auto &param : m_params)
        if (param->Name.compare(name, Qt::CaseInsensitive) == 0)
            return param.get();
    return nullptr;
}

bool TStoredProc::ExecProc(const QSqlDatabase &db, QString *error)
{
    QList<TSqlDialect::ProcedureParameter> parameters;
    QVariantList values;
    // Remembers which parameter stands at each position, since skipping a result shifts the
    // numbering: with result, input, output, position 0 belongs to m_params[1].
    std::vector<TParam *> passed;
    for (const auto &param : m_params) {
        if (param->ParamType == TParamType::ptResult)
            continue;
        TSqlDialect::ProcedureParameter p;
        p.Name = param->Name;
        p.Type = BoundType(param->DataType);
        p.Output = param->ParamType == TParamType::ptOutput || param->ParamType == TParamType::ptInputOutput;
        parameters << p;
        // A pure output goes in as an invalid QVariant, so a value left from an earlier run is not
        // sent.
        values << (param->ParamType == TParamType::ptOutput ? QVariant() : param->Value);
        passed.push_back(param.get());
    }
    QString why;
    if (!TSqlDialect::ForDatabase(db).CallProcedure(db, StoredProcName, parameters, values, &why)) {
        tolvLogMsg(QStringLiteral("Stored procedure %1 failed: %2").arg(StoredProcName, why), tolvLogError);
        if (error)
            *error = why;
        return false;
    }
    // Reached only after success, so a failed call leaves every parameter's value as it was. An
    // input-output parameter has its input overwritten here.
    for (size_t i = 0; i < passed.size(); ++i)
        if (parameters.at(qsizetype(i)).Output)
            passed[i]->Value = values.at(qsizetype(i));
    return true;
}

} // namespace rv7pack
