#pragma once
// The hospital's in-house components that the main window creates at
// start-up, as far as start-up needs them.  Their look-up windows come with
// the windows that use them.

#include "components/codesearch.h"
#include "components/currentuser.h"
#include "components/icdsearch.h"
#include "components/keyfilter.h"
#include "components/patientsearch.h"
#include "components/wardactivity.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace components {

// Every component records its initialisation calls here, so that the order
// of start-up can be checked.
QStringList& initLog();
// Tests: make a component's InitConnection / InitConnect answer false.
void failInitOf(const QString& componentName);
void clearInitFailures();
bool initSucceeds(const QString& componentName);

// A component initialised with the shared connection's string.
class StringInitialised {
public:
    explicit StringInitialised(QString name) : m_name(std::move(name)) {}
    virtual ~StringInitialised() = default;
    const QString& componentName() const { return m_name; }
    bool initialised() const { return m_initialised; }
    QString connectionString() const { return m_connectionString; }

protected:
    bool init(const QString& call, const QString& connectionString);

private:
    QString m_name;
    bool m_initialised = false;
    QString m_connectionString;
};

// Drug lists: by drug name (rxDrugPicker.clsListDrugs) or by generic name
// (rxGenericPicker.clsListGeneric).
class clsListDrugs : public StringInitialised {
public:
    explicit clsListDrugs(QString name, bool byGeneric = false) : StringInitialised(std::move(name)), m_byGeneric(byGeneric) {}
    bool InitConnection(const QString& cs) { return init(QStringLiteral("InitConnection"), cs); }
    bool byGenericName() const { return m_byGeneric; }
    bool DrugsORCSR = true; // true: the list serves medicines; false: supplies and charges too

private:
    bool m_byGeneric;
};

class clsDrug : public StringInitialised { // rxDrugCore.clsDrug
public:
    clsDrug() : StringInitialised(QStringLiteral("DrugCore")) {}
    bool InitConnect(const QString& cs) { return init(QStringLiteral("InitConnect"), cs); }
};

class Patient : public StringInitialised { // ptCore.Patient
public:
    Patient() : StringInitialised(QStringLiteral("PatientInfo")) {}
    bool InitConnect(const QString& cs) { return init(QStringLiteral("InitConnect"), cs); }
};

class clsIssuedMedicines : public StringInitialised { // issuedMedsCore
public:
    clsIssuedMedicines() : StringInitialised(QStringLiteral("IssuedMeds")) {}
    bool InitConnection(const QString& cs) { return init(QStringLiteral("InitConnection"), cs); }
};

class clsChargeSlip : public StringInitialised { // slipLister
public:
    clsChargeSlip() : StringInitialised(QStringLiteral("ChargeSlipLister")) {}
    bool InitConnection(const QString& cs) { return init(QStringLiteral("InitConnection"), cs); }
};

class Labresultviewer {}; // labViewer

// A component variable.  Using one that was never created or has been
// released is an error (the windows' unload handling meets released
// components at shut-down), never a crash.
class NotSet : public std::runtime_error {
public:
    NotSet() : std::runtime_error("Object variable or With block variable not set") {}
};

template <class T>
class Instance {
public:
    Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    Instance& operator=(std::unique_ptr<T> p)
    {
        m_p = std::move(p);
        return *this;
    }
    void reset() { m_p.reset(); }
    T* get() const { return m_p.get(); }
    explicit operator bool() const { return static_cast<bool>(m_p); }
    T* operator->() const { return &required(); }
    T& operator*() const { return required(); }

private:
    T& required() const
    {
        if (!m_p)
            throw NotSet();
        return *m_p;
    }
    std::unique_ptr<T> m_p;
};

// The component instances, one each for the whole run.
inline Instance<clsCurrentuser> CurrentUser;
inline Instance<clsListDrugs> DrugPicker;
inline Instance<clsPatientSearch> PatientSearch;
inline Instance<clsDrug> DrugCore;
inline Instance<clsListDrugs> DrugPicker2;
inline Instance<Labresultviewer> LabResultViewer;
inline Instance<KeyPress> KeyFilter;
inline Instance<clsCodeSearch> CodeSearch;
inline Instance<KeyPress> KeyFilter2;
inline Instance<ICDCodeSearch> ICDSearch;
inline Instance<clsRequest> ActRequest;
inline Instance<clsResults> ActResults;
inline Instance<clsConfinementResults> ActConfinementResults;
inline Instance<clsConfinement> ActConfinement;
inline Instance<clsChargeSlip> ChargeSlipLister;
inline Instance<clsIssuedMedicines> IssuedMeds;
inline Instance<Patient> PatientInfo;

} // namespace components
