/*
 * Stores a name with its value, which starts at 0.
 */
#include "VNREFVar.h"

IMPLEMENT_DYNAMIC(CVNREFVar, CObject)

CVNREFVar::CVNREFVar()
    : m_dValue(0.0)
{
}

CVNREFVar::CVNREFVar(const CString& strName, double dValue)
    : m_strName(strName)
    , m_dValue(dValue)
{
}
