// The management console "/app/0/company": the signed-in person's companies
// and the users of the session's company, read once when the page opens.
import { useEffect, useState, type SVGProps } from 'react';
import { Button } from '../frame/kit';
import { BuildingIcon, ShieldCheckIcon } from '../frame/icons';
import { useNavigate } from '../frame/navigation';
import { useAppSelector } from '../frame/store';
import { listContactCompanies } from './companyProfile';
import { listCompanyUsers, type RegistryRecord } from './registryClient';
import './session.css';
import { text } from '../db/values';

function PhoneIcon(props: SVGProps<SVGSVGElement>) {
  return (
    <svg width={14} height={14} viewBox="0 0 24 24" fill="none" stroke="currentColor" strokeWidth={2} strokeLinecap="round" strokeLinejoin="round" aria-hidden="true" {...props}>
      <path d="M5 3h4l2 5-2.5 1.5a11 11 0 0 0 6 6L16 13l5 2v4a2 2 0 0 1-2 2A16 16 0 0 1 3 5a2 2 0 0 1 2-2z" />
    </svg>
  );
}

const initial = (value: unknown): string => text(value).charAt(0);

export function CompanyCard({ company }: { company: RegistryRecord }) {
  const navigate = useNavigate();
  return (
    <div className="pw-org-card" data-card="company">
      <div className="pw-org-card-head">
        <span className="pw-org-badge">{initial(company.companyName)}</span>
        <span className="pw-org-name">{text(company.companyName)}</span>
      </div>
      <div className="pw-org-address">
        <div>{text(company.companyAddr)}</div>
        <div>{`${text(company.companyCity)} ${text(company.zip)}`}</div>
      </div>
      <div className="pw-org-line">
        <PhoneIcon /> {text(company.companyPhone)}
      </div>
      <div className="pw-org-actions">
        <Button variant="outline" onClick={() => navigate('/comp/0/save')}>
          EDIT DETAIL
        </Button>
        <Button variant="outline" disabled>
          SWITCH COMPANY
        </Button>
      </div>
    </div>
  );
}

export function UserCard({ user }: { user: RegistryRecord }) {
  return (
    <div className="pw-org-card" data-card="user">
      <div className="pw-org-card-head">
        <span className="pw-org-badge">{initial(user.contactName)}</span>
        <span className="pw-org-name">{text(user.contactName)}</span>
      </div>
      <div className="pw-org-line">
        <PhoneIcon /> {text(user.phoneNo)}
      </div>
      <span className="pw-org-access">
        <ShieldCheckIcon size={12} /> {text(user.access)}
      </span>
      <div className="pw-org-actions">
        <Button variant="outline">EDIT</Button>
        <Button variant="outline" disabled>
          ACCESS
        </Button>
      </div>
    </div>
  );
}

export function OrganizationPage() {
  const contactId = useAppSelector((s) => s.softuser.user.contactId);
  const [companies, setCompanies] = useState<RegistryRecord[]>([]);
  const [users, setUsers] = useState<RegistryRecord[]>([]);

  useEffect(() => {
    let live = true;
    void (async () => {
      const found = await listContactCompanies(text(contactId));
      const members = await listCompanyUsers();
      if (!live) return;
      setCompanies(found);
      setUsers(members);
    })();
    return () => {
      live = false;
    };
    // Read once when the page opens.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  return (
    <div className="pw-org" data-page="OrganizationPage">
      <header className="pw-org-header">
        <span className="pw-org-header-badge">
          <BuildingIcon size={22} />
        </span>
        <div>
          <div className="pw-org-overline">Management Console</div>
          <h2 className="pw-org-title">Organization Control</h2>
        </div>
      </header>
      <div className="pw-org-columns">
        <section className="pw-org-companies" aria-label="Companies">
          {companies.map((c, i) => (
            <CompanyCard key={text(c.id) || i} company={c} />
          ))}
        </section>
        <section className="pw-org-users" aria-label="Users">
          <div className="pw-org-user-grid">
            {users.map((u, i) => (
              <UserCard key={text(u.id) || i} user={u} />
            ))}
          </div>
        </section>
      </div>
    </div>
  );
}
