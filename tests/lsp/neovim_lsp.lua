-- Run by neovim_lsp.sh in headless Neovim on letter.md: starts wordwarden-lsp as the README
-- shows, waits for the diagnostics, applies the first quick fix and checks the buffer.
local function fail(message)
  io.stderr:write(message .. "\n")
  vim.cmd("cquit 1")
end

local buffer = vim.api.nvim_get_current_buf()
local folder = vim.fn.getcwd()
local client = vim.lsp.start_client({
  name = "wordwarden",
  cmd = { os.getenv("WW_LSP_SERVER") },
  root_dir = folder,
  init_options = { wordwarden = { dictionaries = { folder .. "/DICT.DAT" } } },
})
vim.lsp.buf_attach_client(buffer, client)

local function messages()
  local found = {}
  for _, diagnostic in ipairs(vim.diagnostic.get(buffer)) do
    table.insert(found, string.format("%d:%d-%d %s", diagnostic.lnum, diagnostic.col,
      diagnostic.end_col, diagnostic.message))
  end
  table.sort(found)
  return table.concat(found, "; ")
end

-- Columns are bytes here: Neovim converts the server's UTF-16 positions.
local expected = "2:5-8 Unknown word: Teh; 8:22-26 Unknown word: helo"
if not vim.wait(20000, function() return messages() == expected end, 20) then
  fail("diagnostics: " .. messages() .. "\nexpected: " .. expected)
end

vim.api.nvim_win_set_cursor(0, { 3, 6 })
vim.ui.select = function(items, _, choose) choose(items[1], 1) end
vim.lsp.buf.code_action()
local fixed = "\u{1F600} The cat sat on the mat."
if not vim.wait(20000, function()
  return vim.api.nvim_buf_get_lines(buffer, 2, 3, false)[1] == fixed
end, 20) then
  fail("line 3 after the quick fix: " .. vim.api.nvim_buf_get_lines(buffer, 2, 3, false)[1])
end
if not vim.wait(20000, function() return messages() == "8:22-26 Unknown word: helo" end, 20) then
  fail("diagnostics after the fix: " .. messages())
end
print("ok: the diagnostics name the unknown words, the first quick fix corrected the buffer")
vim.lsp.stop_client(client)
vim.cmd("qa!")
