// How a failed validation leaves the data exchange: thrown by
// CDataExchange::Fail, caught by CDialog::UpdateData.
#pragma once

namespace ziz::afx
{

struct DataExchangeFailure
{
};

} // namespace ziz::afx
