// Drives modal dialogs in tests: each step runs when the dialog's queue is
// empty, and usually injects the input that a user would give.
#pragma once

#include <afxwin.h>
#include <ziz/input.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class ModalScript
{
public:
	using Step = std::function<void(HWND hDlg)>;

	explicit ModalScript(std::vector<Step> steps)
	    : m_steps(std::move(steps))
	{
		ziz::SetDialogIdleHandler([this](HWND hDlg) -> BOOL {
			if (m_nNext >= m_steps.size())
				return FALSE;
			m_steps[m_nNext++](hDlg);
			return TRUE;
		});
	}
	~ModalScript() { ziz::SetDialogIdleHandler({}); }
	ModalScript(const ModalScript&) = delete;
	ModalScript& operator=(const ModalScript&) = delete;

	bool Finished() const { return m_nNext == m_steps.size(); }

private:
	std::vector<Step> m_steps;
	std::size_t m_nNext = 0;
};

inline std::string WindowTextOf(HWND hWnd)
{
	char szText[512] = {};
	GetWindowText(hWnd, szText, sizeof szText);
	return szText;
}

inline std::string ItemTextOf(HWND hDlg, int nID)
{
	return WindowTextOf(GetDlgItem(hDlg, nID));
}

// A left click in the middle of a control, as the mouse would give it.
inline void ClickItem(HWND hDlg, int nID)
{
	RECT rc{};
	GetWindowRect(GetDlgItem(hDlg, nID), &rc);
	ziz::InjectClick(ziz::MouseButton::Left, (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
}

inline void PressKey(UINT vk)
{
	ziz::InjectKeyPress(vk);
}

inline void PressAlt(UINT vk)
{
	ziz::InjectKeyDown(VK_MENU);
	ziz::InjectKeyPress(vk);
	ziz::InjectKeyUp(VK_MENU);
}
