#pragma once
// The hospital's in-house components that the main window creates at
// start-up, as far as start-up needs them.  Their look-up windows come with
// the windows that use them.

#include "components/codesearch.h"
#include "components/currentuser.h"
#include "components/drugs.h"
#include "components/icdsearch.h"
#include "components/initlog.h"
#include "components/keyfilter.h"
#include "components/labviewer.h"
#include "components/patientsearch.h"
#include "components/wardactivity.h"
#include "platform/db/error.h"

#include <QString>

class QWidget;
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace components {

class Patient : public StringInitialised { // ptCore.Patient
public:
    Patient() : StringInitialised(QStringLiteral("PatientInfo")) {}
    bool InitConnect(const QString& cs) { return init(QStringLiteral("InitConnect"), cs); }

    // True when the admission (blanks around it ignored) is found; then the
    // texts below describe it.  A look-up that finds nothing empties them.
    bool LoadInfo(const QString& admission);
    QString AdmissionNumber, HospitalNumber, StationID, Station, Patientname, Doctor, RoomNumber, Room, Age, Sex;
};

// issuedMedsCore: the medicines issued to an admission that can still come
// back (issued less returned, by charge slip), shown as a modal pick list.
class clsIssuedMedicines : public StringInitialised {
public:
    clsIssuedMedicines() : StringInitialised(QStringLiteral("IssuedMeds")) {}
    bool InitConnection(const QString& cs) { return init(QStringLiteral("InitConnection"), cs); }

    // The admission's issued medicines (every slip) / those of one charge
    // slip: the code chosen, or the empty text when the nurse closes the list.
    // After a choice ChargeSlip and IssuedQuantity describe the chosen line
    // (the quantity still returnable there); otherwise they are emptied.
    QString ListIssuedbyDrugs(const QString& admission);
    QString ShowList(const QString& admission, const QString& chargeSlip, QWidget* nameBox);
    QString ChargeSlip;
    double IssuedQuantity = 0;

    // The lines the lists offer: Charge Slip, Code, Description, Issued
    // (still returnable), Trans. Date; `chargeSlip` empty: every slip.
    db::Recordset Lines(const QString& admission, const QString& chargeSlip) const;

private:
    QString choose(const QString& admission, const QString& chargeSlip, QWidget* parent);
};

// slipLister: the admission's charge slips, as a modal pick list.
class clsChargeSlip : public StringInitialised {
public:
    clsChargeSlip() : StringInitialised(QStringLiteral("ChargeSlipLister")) {}
    bool InitConnection(const QString& cs) { return init(QStringLiteral("InitConnection"), cs); }
    // The charge slip chosen, or the empty text.
    QString ShowList(const QString& admission, const QString& patientName, QWidget* parent = nullptr);
};

// A component variable.  Using one that was never created or has been
// released is an error (the windows' unload handling meets released
// components at shut-down), never a crash.
class NotSet : public err::Error {
public:
    NotSet() : err::Error(QStringLiteral("Object variable or With block variable not set")) {}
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
